/*
 * Implements both directions of the character-file bit-stream codec, with one distance-class table
 * and end marker shared by encoder and decoder. BitReader and BitWriter move bits lowest first
 * within each byte. decompress consumes codes into a fixed-size buffer until the end marker, a
 * failed read or the first bad code. compress walks the input once and finds earlier occurrences
 * through hash chains keyed on two-byte prefixes. At each position it emits either a literal or
 * the copy that saves the most bits.
 */
#include "platform/agent/AcsCompression.h"

#include <algorithm>
#include <array>
#include <vector>

namespace AcsCompression {
namespace {

// The four distance classes: how many bits hold the distance and what is added to them.
struct DistanceClass {
    int bits;
    int base;
};
// The classes cover consecutive distance ranges: 1..64 with 6 bits, 65..576 with 9, 577..4672 with
// 12, and 4673 upward with 20 (4673 + 1048576 less the marker value).
constexpr std::array<DistanceClass, 4> kDistances{{{6, 1}, {9, 65}, {12, 577}, {20, 4673}}};
constexpr quint32 kEndMarker = 0xFFFFF;
// At most 11 one bits may prefix a length, so the extra part is at most 2047 + 2047 = 4094 and a
// copy is at most 4096 bytes, or 4097 in the 20-bit class.
constexpr int kMaxLengthPrefix = 11;

class BitReader
{
public:
    // The reader holds a reference, so the QByteArray must outlive it; start is a byte offset
    // turned into a bit position.
    explicit BitReader(const QByteArray &bytes, qsizetype start) : m_bytes(bytes), m_bit(start * 8) {}

    bool atEnd() const { return m_bit >= m_bytes.size() * 8; }
    // The byte that holds the next bit.
    qsizetype byte() const { return m_bit / 8; }
    // Reads one bit; past the end it reports failure through ok.
    int bit(bool &ok)
    {
        if (atEnd()) {
            ok = false;
            return 0;
        }
        const auto byte = static_cast<quint8>(m_bytes[m_bit / 8]);
        const int value = (byte >> (m_bit % 8)) & 1;
        ++m_bit;
        return value;
    }
    // Reads count bits, the first read being the lowest.
    quint32 bits(int count, bool &ok)
    {
        quint32 value = 0;
        // ok is only ever cleared, never set, so once a read fails the rest of the loop reads
        // nothing and callers test ok once after a chain of reads.
        for (int i = 0; i < count && ok; ++i)
            value |= quint32(bit(ok)) << i;
        return value;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_bit;
};

class BitWriter
{
public:
    // The leading zero byte is written first, and decompress skips it by starting at byte 1.
    BitWriter() { m_bytes.append('\0'); }
    void bit(int value)
    {
        // m_used counts the bits already used in the last byte; at 0 a fresh byte is needed, so
        // the first bit written starts the second byte.
        if (m_used == 0)
            m_bytes.append('\0');
        if (value)
            m_bytes[m_bytes.size() - 1] = char(quint8(m_bytes.back()) | (1u << m_used));
        m_used = (m_used + 1) % 8;
    }
    void bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    QByteArray finish()
    {
        // decompress returns at the end marker, so it never reads these trailing bytes.
        m_bytes.append(QByteArray(6, char(0xFF)));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    int m_used = 0;
};

} // namespace

Decoded decompress(const QByteArray &compressed, qsizetype outputSize, char fill)
{
    Decoded result;
    // A negative outputSize gives an empty buffer; any code that writes output is then damage.
    result.data = QByteArray(std::max<qsizetype>(outputSize, 0), fill);
    char *out = result.data.data();
    qsizetype pos = 0;
    BitReader in(compressed, 1); // the first byte is always zero and carries no bits
    bool ok = true;
    // The lambda marks the damage and returns a copy of result, so each early return carries the
    // output decoded so far.
    auto damagedAt = [&result](qsizetype byte) {
        result.damaged = true;
        result.damagedAt = byte;
        return result;
    };

    for (;;) {
        // The position is taken before the kind bit, so damagedAt points at the first byte of the
        // code that went wrong.
        const qsizetype codeStart = in.byte();
        const int kind = in.bit(ok);
        if (!ok)
            break;
        if (kind == 0) {
            const auto literal = char(in.bits(8, ok));
            if (!ok)
                break;
            if (pos >= outputSize)
                return damagedAt(codeStart);
            out[pos++] = literal;
            continue;
        }
        int cls = 0;
        // Up to three 1 bits choose the class, and a 0 bit ends the prefix early; after three ones
        // no terminating 0 is read. For example, 1,1,0 selects class 2 with a 12-bit distance.
        while (cls < 3 && in.bit(ok) == 1 && ok)
            ++cls;
        if (!ok)
            break;
        const quint32 raw = in.bits(kDistances[cls].bits, ok);
        if (!ok)
            break;
        // Only the 20-bit class can carry the end marker; an all-ones 6-bit distance is an
        // ordinary distance of 64.
        if (cls == 3 && raw == kEndMarker)
            return result;
        const qsizetype distance = qsizetype(raw) + kDistances[cls].base;
        qsizetype length = cls == 3 ? 3 : 2;
        int ones = 0;
        while (ok && in.bit(ok) == 1) {
            if (++ones > kMaxLengthPrefix)
                return damagedAt(codeStart);
        }
        if (!ok)
            break;
        // With ones one bits, the extra is 2^ones - 1 plus ones more bits. For example, prefix
        // 1,1,0 then raw 1 gives 3 + 1 = 4, so a short-class copy is 6 bytes long.
        length += (qsizetype(1) << ones) - 1 + in.bits(ones, ok);
        if (!ok)
            break;
        // A copy from before the start has nothing to copy: the picture ends
        // here, and everything after it stays the fill value.
        if (distance > pos)
            return damagedAt(codeStart);
        const qsizetype fits = std::min(length, outputSize - pos);
        // Copying byte by byte lets a copy overlap its own output: distance 1 with length 5
        // repeats the last byte five times.
        for (qsizetype i = 0; i < fits; ++i, ++pos)
            out[pos] = out[pos - distance];
        if (fits < length)
            return damagedAt(codeStart);
    }
    return damagedAt(compressed.size()); // the stream broke off before its end marker
}

namespace {

// The largest raw 20-bit value is the end marker, so the farthest copy is 4673 + 1048574 = 1053247
// bytes back.
constexpr qsizetype kMaxDistance = kDistances[3].base + qsizetype(kEndMarker) - 1;
// 4094, the largest extra that the decoder accepts with its 11-bit prefix limit.
constexpr qsizetype kMaxExtra = 2 * ((qsizetype(1) << kMaxLengthPrefix) - 1);
// Caps the candidates tried per position, so time per byte stays bounded on repetitive input at
// some cost in ratio.
constexpr int kChainLimit = 256;

void writeCopy(BitWriter &out, qsizetype distance, qsizetype length)
{
    out.bit(1);
    int cls = 0;
    // The smallest class whose range holds the distance is chosen; this must match the decoder's
    // class table exactly.
    while (cls < 3 && distance >= kDistances[cls + 1].base)
        ++cls;
    for (int i = 0; i < cls; ++i)
        out.bit(1);
    // After three ones the decoder reads no terminator, so none is written for the 20-bit class.
    if (cls < 3)
        out.bit(0);
    out.bits(quint32(distance - kDistances[cls].base), kDistances[cls].bits);
    const qsizetype extra = length - (cls == 3 ? 3 : 2);
    int ones = 0;
    // ones grows until extra fits below 2^(ones+1) - 1. For example, extra 4 gives ones 2 and a
    // payload of 4 - 3 = 1 in two bits.
    while (extra >= (qsizetype(1) << (ones + 1)) - 1)
        ++ones;
    for (int i = 0; i < ones; ++i)
        out.bit(1);
    out.bit(0);
    out.bits(quint32(extra - ((qsizetype(1) << ones) - 1)), ones);
}

qsizetype minimumLength(qsizetype distance)
{
    return distance >= kDistances[3].base ? 3 : 2;
}

// Bits a copy takes in the stream.
int copyBits(qsizetype distance, qsizetype length)
{
    int cls = 0;
    while (cls < 3 && distance >= kDistances[cls + 1].base)
        ++cls;
    const qsizetype extra = length - minimumLength(distance);
    int ones = 0;
    while (extra >= (qsizetype(1) << (ones + 1)) - 1)
        ++ones;
    // 1 kind bit, the class prefix, the distance bits, then ones prefix bits, one terminating 0
    // and ones payload bits. A distance of 10 with length 2 costs 1 + 1 + 6 + 1 = 9 bits.
    return 1 + std::min(cls + 1, 3) + kDistances[cls].bits + 2 * ones + 1;
}

// Bits saved by a copy against writing its bytes as literals (9 bits each).
qsizetype saving(qsizetype distance, qsizetype length)
{
    return length * 9 - copyBits(distance, length);
}

} // namespace

QByteArray compress(const QByteArray &data)
{
    BitWriter out;
    const qsizetype n = data.size();
    const auto *bytes = reinterpret_cast<const quint8 *>(data.constData());
    // Hash chains over two-byte prefixes find earlier candidates for a copy.
    std::vector<qsizetype> head(65536, -1);
    // head holds the newest position for each two-byte key and previous links each position to the
    // one before it with the same key, so each chain runs from nearest to farthest.
    std::vector<qsizetype> previous(size_t(n), -1);
    auto insert = [&](qsizetype at) {
        // The last byte has no following byte to form a key, so it is never a candidate start.
        if (at + 1 >= n)
            return;
        const int key = bytes[at] | (bytes[at + 1] << 8);
        previous[size_t(at)] = head[size_t(key)];
        head[size_t(key)] = at;
    };

    qsizetype pos = 0;
    while (pos < n) {
        qsizetype bestLength = 0;
        qsizetype bestDistance = 0;
        qsizetype bestSaving = 0;
        if (pos + 1 < n) {
            const int key = bytes[pos] | (bytes[pos + 1] << 8);
            int chain = 0;
            for (qsizetype candidate = head[size_t(key)]; candidate >= 0 && chain < kChainLimit;
                 candidate = previous[size_t(candidate)], ++chain) {
                const qsizetype distance = pos - candidate;
                // Chains run nearest first, so once one candidate is too far, every later one is
                // too.
                if (distance > kMaxDistance)
                    break;
                // n - pos keeps both compared bytes inside the data. The match may run into the
                // bytes being encoded, which the decoder's overlapping copy reproduces.
                const qsizetype limit = std::min(n - pos, minimumLength(distance) + kMaxExtra);
                qsizetype length = 0;
                while (length < limit && bytes[candidate + length] == bytes[pos + length])
                    ++length;
                // bestSaving starts at 0, so a copy is chosen only when it is strictly shorter
                // than literals. A 20-bit-class copy of 3 bytes takes 25 bits against 27 and is
                // kept.
                if (length >= minimumLength(distance) && saving(distance, length) > bestSaving) {
                    bestSaving = saving(distance, length);
                    bestLength = length;
                    bestDistance = distance;
                }
            }
        }
        if (bestLength > 0) {
            writeCopy(out, bestDistance, bestLength);
            // Every position a copy covers is inserted, so later matches can start inside it. Each
            // position is inserted only after its own search, so it never matches itself.
            for (qsizetype i = 0; i < bestLength; ++i)
                insert(pos + i);
            pos += bestLength;
        } else {
            out.bit(0);
            out.bits(bytes[pos], 8);
            insert(pos);
            ++pos;
        }
    }
    // The end marker: a copy with the all-ones 20-bit distance.
    out.bits(0b1111, 4);
    out.bits(kEndMarker, 20);
    return out.finish();
}

} // namespace AcsCompression

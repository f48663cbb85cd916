#pragma once

#include <QByteArray>

// The bit-stream compression of character files: a leading zero byte, then a
// stream of bits read from the lowest bit of each byte up. A 0 bit is followed
// by one literal byte; a 1 bit starts a copy of earlier output, given by a
// back distance (6, 9, 12 or 20 bits, chosen by a prefix of up to three 1 bits)
// and a length (2, or 3 with a 20-bit distance, plus a unary-prefixed extra).
// A 20-bit distance of all ones ends the stream.
namespace AcsCompression {

struct Decoded {
    QByteArray data; // always exactly the requested size; bytes never written keep the fill value
    // Damage: a copy reaching before the start, output running past the end,
    // an overlong length, or the stream breaking off before its end marker.
    bool damaged = false;
    // The byte of the compressed data (counted from its leading zero byte)
    // where the first bad code starts, or where the stream broke off; -1 when whole.
    qsizetype damagedAt = -1;
};

// Decodes into a buffer of outputSize bytes. Never reads or writes out of
// bounds and always ends: every step consumes input bits.
// Decoding stops at the first bad code: what came before it is kept and every
// later byte keeps the fill value. A copy that would reach before the start
// writes nothing; one that runs past the end writes what fits.
Decoded decompress(const QByteArray &compressed, qsizetype outputSize, char fill = '\0');

// Encodes data so that decompress(compress(data), data.size()) gives data back.
QByteArray compress(const QByteArray &data);

} // namespace AcsCompression

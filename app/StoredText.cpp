#include "app/StoredText.h"

#include "app/Module1.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/RuntimeError.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <optional>

namespace {
struct TextColumns {
    const char *table;
    QStringList columns;
};

// Every text column of the three tables.
const TextColumns kTables[] = {
    {"data1", {"dtime", "type", "money", "memo", "name"}},
    {"mytype", {"type", "name"}},
    {"user1", {"name", "pwd", "type"}},
};

struct BrokenCell {
    QString table;
    qint64 rowid;
    QString column;
    QByteArray stored;
    QString mended;
};

// A half of a surrogate pair as the older build stored it: ED A0..AF 80..BF
// is a high half, ED B0..BF 80..BF a low half.
enum class Half { None, High, Low };

Half halfAt(QByteArrayView bytes, qsizetype i)
{
    if (i + 2 >= bytes.size())
        return Half::None;
    const uchar lead = bytes.at(i), second = bytes.at(i + 1), third = bytes.at(i + 2);
    if (lead != 0xED || second < 0xA0 || second > 0xBF || third < 0x80 || third > 0xBF)
        return Half::None;
    return second < 0xB0 ? Half::High : Half::Low;
}

// The UTF-16 unit whose bits a half's three bytes carry.
QChar unitAt(QByteArrayView bytes, qsizetype i)
{
    return QChar(char16_t(0xD000 | ((uchar(bytes.at(i + 1)) & 0x3F) << 6) | (uchar(bytes.at(i + 2)) & 0x3F)));
}

// The cell's text once mended, when the cell is what the older build wrote:
// UTF-8 throughout apart from its halves. A high half followed at once by a
// low half is the one character the pair stands for. Any other half becomes
// what the program has always shown for it, one replacement character for
// each of its three bytes, so that it stays equal to the text the program
// showed and copied into other cells. Nothing for a cell without a half, or
// with any other byte that is not UTF-8. ED is never the second or third byte
// of a UTF-8 character, so a half found at any byte starts a character of
// such a cell.
std::optional<QString> mendedText(QByteArrayView bytes)
{
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const Half half = halfAt(bytes, i);
        if (half == Half::None) {
            ++i;
            continue;
        }
        const QByteArrayView before = bytes.sliced(start, i - start);
        if (!before.isValidUtf8())
            return std::nullopt;
        text += QString::fromUtf8(before);
        if (half == Half::High && halfAt(bytes, i + 3) == Half::Low) {
            text += unitAt(bytes, i);
            text += unitAt(bytes, i + 3);
            i += 6;
        } else {
            text += QString(3, QChar::ReplacementCharacter);
            i += 3;
        }
        start = i;
    }
    const QByteArrayView rest = bytes.sliced(start);
    if (start == 0 || !rest.isValidUtf8())
        return std::nullopt;
    return text + QString::fromUtf8(rest);
}

// The cells of a table that the older build broke. The engine passes over
// every row without a half's bytes: first a quick search for ED, then, in the
// few cells holding it, a search of their hex text for ED A0..BF 80..BF (at
// any digit, so it may find more, never less). Only the rows left are read
// and looked at closely, and the search stays quick on a large file even when
// much of its text is Korean, whose UTF-8 holds ED too.
QList<BrokenCell> brokenCells(const TextColumns &t)
{
    QStringList bytes, holdsHalf;
    for (const QString &c : t.columns) {
        bytes << QStringLiteral("case when typeof(%1)='text' then cast(%1 as blob) end").arg(c);
        holdsHalf << QStringLiteral("(typeof(%1)='text' and instr(cast(%1 as blob), x'ed')>0"
                                    " and hex(%1) glob '*ED[AB]?[89AB]*')")
                         .arg(c);
    }
    const QString table = QLatin1String(t.table);
    Recordset rs;
    OpenQuery(rs, {QStringLiteral("select rowid, %1 from %2 where %3")
                       .arg(bytes.join(QLatin1Char(',')), table, holdsHalf.join(QLatin1String(" or "))),
                   {}});
    QList<BrokenCell> cells;
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            for (int c = 0; c < t.columns.size(); ++c) {
                const QByteArray stored = rs.value(c + 1).toByteArray();
                if (const std::optional<QString> mended = mendedText(stored))
                    cells.append({table, rs.value(0).toLongLong(), t.columns.at(c), stored, *mended});
            }
        }
    }
    rs.Close();
    return cells;
}

// Writes the mended text over the cell, only while it still holds the bytes
// that were read: another program may have changed it since.
void mendCell(const BrokenCell &cell)
{
    ExecuteCommand(
        {QStringLiteral("update %2 set %1=? where rowid=? and cast(%1 as blob)=?").arg(cell.column, cell.table),
         {cell.mended, cell.rowid, cell.stored}});
}

// Writes every cell in one transaction, so the file holds all of them mended
// or, after a failure or a kill on the way, none.
void mendCells(const QList<BrokenCell> &cells)
{
    Transaction mend(*gConn);
    for (const BrokenCell &cell : cells)
        mendCell(cell);
    mend.commit();
}
} // namespace

void mendStoredText()
{
    QList<BrokenCell> cells;
    for (const TextColumns &t : kTables)
        ignoreErrors([&] { cells += brokenCells(t); });
    if (!cells.isEmpty())
        ignoreErrors([&] { mendCells(cells); });
}

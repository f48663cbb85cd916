#include "app/StoredText.h"

#include "app/Module1.h"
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
    qint64 rowid;
    QString column;
    QByteArray stored;
    QString mended;
};

bool isHalfPairAt(QByteArrayView bytes, qsizetype i)
{
    const auto byte = [&](qsizetype at) { return uchar(bytes.at(at)); };
    return i + 2 < bytes.size() && byte(i) == 0xED && byte(i + 1) >= 0xA0 && byte(i + 1) <= 0xBF
           && byte(i + 2) >= 0x80 && byte(i + 2) <= 0xBF;
}

// The cell's text with every half pair as the program shows it, when the cell
// is what the older build wrote: UTF-8 throughout apart from its half pairs.
// Nothing for a cell without a half pair, or with any other byte that is not
// UTF-8. ED is never the second or third byte of a UTF-8 character, so a half
// pair found at any byte starts a character of such a cell.
std::optional<QString> withHalfPairsShown(QByteArrayView bytes)
{
    QString text;
    qsizetype start = 0;
    bool found = false;
    for (qsizetype i = 0; i < bytes.size();) {
        if (!isHalfPairAt(bytes, i)) {
            ++i;
            continue;
        }
        const QByteArrayView before = bytes.sliced(start, i - start);
        if (!before.isValidUtf8())
            return std::nullopt;
        text += QString::fromUtf8(before) + QString(3, QChar::ReplacementCharacter);
        found = true;
        i += 3;
        start = i;
    }
    const QByteArrayView rest = bytes.sliced(start);
    if (!found || !rest.isValidUtf8())
        return std::nullopt;
    return text + QString::fromUtf8(rest);
}

// The cells of a table that the older build broke. The engine passes over
// every row without a half pair's bytes: first a quick search for ED, then,
// in the few cells holding it, a search of their hex text for ED A0..BF
// 80..BF (at any digit, so it may find more, never less). Only the rows left
// are read and looked at closely, and the search stays quick on a large file
// even when much of its text is Korean, whose UTF-8 holds ED too.
QList<BrokenCell> brokenCells(const TextColumns &t)
{
    QStringList bytes, holdsHalfPair;
    for (const QString &c : t.columns) {
        bytes << QStringLiteral("case when typeof(%1)='text' then cast(%1 as blob) end").arg(c);
        holdsHalfPair << QStringLiteral("(typeof(%1)='text' and instr(cast(%1 as blob), x'ed')>0"
                                        " and hex(%1) glob '*ED[AB]?[89AB]*')")
                             .arg(c);
    }
    Recordset rs;
    OpenQuery(rs, {QStringLiteral("select rowid, %1 from %2 where %3")
                       .arg(bytes.join(QLatin1Char(',')), QLatin1String(t.table),
                            holdsHalfPair.join(QLatin1String(" or "))),
                   {}});
    QList<BrokenCell> cells;
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            for (int c = 0; c < t.columns.size(); ++c) {
                const QByteArray stored = rs.value(c + 1).toByteArray();
                if (const std::optional<QString> mended = withHalfPairsShown(stored))
                    cells.append({rs.value(0).toLongLong(), t.columns.at(c), stored, *mended});
            }
        }
    }
    rs.Close();
    return cells;
}

// Writes the mended text over the cell, only while it still holds the bytes
// that were read.
void mendCell(const QString &table, const BrokenCell &cell)
{
    ExecuteCommand({QStringLiteral("update %2 set %1=? where rowid=? and cast(%1 as blob)=?").arg(cell.column, table),
                    {cell.mended, cell.rowid, cell.stored}});
}
} // namespace

void mendStoredText()
{
    for (const TextColumns &t : kTables) {
        ignoreErrors([&t] {
            const QString table = QLatin1String(t.table);
            for (const BrokenCell &cell : brokenCells(t))
                ignoreErrors([&] { mendCell(table, cell); });
        });
    }
}

/*
 * Implements a lazy recordset over one Statement. Open prepares the query, takes its first step,
 * and counts rows with a second statement while that read is held. value() then moves the
 * statement forward, or restarts it, to reach m_pos and converts only the columns asked for,
 * caching them per generation. Rows added through AddNew, setField and Update are inserted at once
 * and kept in m_appended after the queried rows, so positions from m_queried on read from memory.
 * Every step bumps m_generation, which makes all cached fields stale.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Statement.h"
#include "platform/forms/RuntimeError.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <utility>

namespace {
[[noreturn]] void notAllowed(const QString &what)
{
    throw RuntimeError(3219, QStringLiteral("Operation is not allowed in this context: %1").arg(what));
}

[[noreturn]] void noCurrentRow()
{
    throw RuntimeError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

// How many rows a query gives does not depend on their order: a trailing
// "order by" of plain column names is left out of the count, so the engine
// need not sort what it only counts.
QString withoutTrailingOrder(const QString &text)
{
    // Only plain column lists are stripped: "select * from t order by a desc, b" becomes "select *
    // from t", while "order by a limit 5" or an ordering by an expression keeps the whole text.
    static const QRegularExpression order(
        QStringLiteral("\\s+order\\s+by\\s+[A-Za-z_]\\w*(\\s+(asc|desc))?(\\s*,\\s*[A-Za-z_]\\w*(\\s+(asc|desc))?)*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = order.match(text);
    return m.hasMatch() ? text.left(m.capturedStart()) : text;
}
} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

Recordset::Recordset(Recordset &&other) noexcept { *this = std::move(other); }

Recordset &Recordset::operator=(Recordset &&other) noexcept
{
    if (this == &other)
        return *this;
    ActiveConnection = other.ActiveConnection;
    CursorType = other.CursorType;
    LockType = other.LockType;
    Source = std::move(other.Source);
    // The moved-from object is left closed, with no statement and no position.
    m_open = std::exchange(other.m_open, false);
    m_statement = std::move(other.m_statement);
    m_names = std::move(other.m_names);
    m_index = std::move(other.m_index);
    m_queried = std::exchange(other.m_queried, 0);
    m_rows = std::exchange(other.m_rows, 0);
    m_pos = std::exchange(other.m_pos, 0);
    m_appended = std::move(other.m_appended);
    m_stepped = std::exchange(other.m_stepped, -1);
    m_row = std::move(other.m_row);
    m_loaded = std::move(other.m_loaded);
    m_generation = other.m_generation;
    m_adding = std::exchange(other.m_adding, false);
    m_newRow = std::move(other.m_newRow);
    m_newRowSet = std::move(other.m_newRowSet);
    return *this;
}

void Recordset::Open()
{
    if (m_open)
        notAllowed(QStringLiteral("the recordset is already open"));
    if (!ActiveConnection || !ActiveConnection->isOpen())
        notAllowed(QStringLiteral("the recordset has no open connection"));

    auto statement = std::make_unique<Statement>(*ActiveConnection, Source);
    const int columns = statement->columnCount();
    QStringList names;
    QHash<QString, int> index;
    for (int c = 0; c < columns; ++c) {
        names << statement->columnName(c);
        // Names are keyed in lower case, so two columns that differ only in case leave the later
        // one reachable by name.
        index.insert(names.last().toLower(), c);
    }
    // The first step begins the query's read of the file; the count runs
    // while that read is held, so it sees exactly the rows the walk will.
    const bool hasRows = statement->step();
    m_queried = hasRows ? countRows(true) : 0;

    // Members change only after the statement and the count have succeeded, so an Open that throws
    // leaves the recordset as it was.
    m_statement = std::move(statement);
    m_names = std::move(names);
    m_index = std::move(index);
    m_rows = m_queried;
    m_pos = 0;
    m_appended.clear();
    // 0 records that the statement already stands on row 0, so the first read needs no further
    // step.
    m_stepped = hasRows ? 0 : -1;
    m_row.assign(size_t(columns), QVariant());
    m_loaded.assign(size_t(columns), 0);
    // Zeroed m_loaded entries never equal the generation, which starts at 1 and only grows, so no
    // column of row 0 counts as read yet.
    ++m_generation;
    m_adding = false;
    m_open = true;
}

long Recordset::countRows(bool hasFirstRow) const
{
    if (!hasFirstRow)
        return 0;
    std::unique_ptr<Statement> count;
    try {
        // The stripped text drops only trailing column names and never a ?, so Source.values still
        // bind one to one.
        count = std::make_unique<Statement>(
            *ActiveConnection,
            BoundSql{QStringLiteral("select count(*) from (%1)").arg(withoutTrailingOrder(Source.text)), Source.values});
    } catch (const RuntimeError &) {
        // Not a query that can stand inside a count: walk a second copy of it.
        Statement copy(*ActiveConnection, Source);
        long rows = 0;
        while (copy.step())
            ++rows;
        return rows;
    }
    // A count query always yields exactly one row.
    count->step();
    return long(count->value(0).toLongLong());
}

void Recordset::Close()
{
    requireOpen();
    m_open = false;
    m_adding = false;
    // Destroying the statement ends its read of the file.
    m_statement.reset();
    m_appended.clear();
    m_row.clear();
    m_loaded.clear();
    m_stepped = -1;
    m_queried = 0;
    m_rows = 0;
    m_pos = 0;
}

void Recordset::requireOpen() const
{
    if (!m_open)
        notAllowed(QStringLiteral("the recordset is closed"));
}

void Recordset::requireCurrentRow() const
{
    requireOpen();
    // After MoveNext past the last row, m_pos equals m_rows; that case and an empty recordset both
    // throw here.
    if (m_pos < 0 || m_pos >= m_rows)
        noCurrentRow();
}

long Recordset::RecordCount() const
{
    requireOpen();
    return m_rows;
}

bool Recordset::Eof() const
{
    requireOpen();
    return m_pos >= m_rows;
}

void Recordset::MoveFirst()
{
    requireOpen();
    m_pos = 0;
}

void Recordset::MoveNext()
{
    requireCurrentRow();
    ++m_pos;
}

void Recordset::MoveLast()
{
    requireOpen();
    // On an empty recordset m_pos stays 0, which Eof still reports as past the end.
    m_pos = m_rows > 0 ? m_rows - 1 : 0;
}

int Recordset::fieldIndex(const QString &name) const
{
    requireOpen();
    const auto it = m_index.constFind(name.toLower());
    if (it == m_index.constEnd())
        throw RuntimeError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                "requested name or ordinal: %1").arg(name));
    return it.value();
}

// Brings the statement to a row of the query: forward by stepping, backward
// by running it again from its start.
void Recordset::seek(long row) const
{
    // Going backward restarts the query: with m_stepped at 5, seek(2) resets the statement and
    // steps three times, to rows 0, 1 and 2.
    if (row < m_stepped) {
        m_statement->reset();
        m_stepped = -1;
    }
    while (m_stepped < row) {
        if (!m_statement->step()) {
            // The file lost rows since the query was counted.
            m_stepped = -1;
            noCurrentRow();
        }
        ++m_stepped;
        // Each step changes the row the statement holds, so every cached field becomes stale.
        ++m_generation;
    }
}

const QVariant &Recordset::value(int column) const
{
    // While a row is being added, reads come from that row with no position check.
    if (m_adding)
        return m_newRow.at(size_t(column));
    requireCurrentRow();
    if (column < 0 || column >= m_names.size())
        throw RuntimeError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                "requested name or ordinal: %1").arg(column));
    // Rows from m_queried on are appended ones: with 10 queried rows, m_pos 11 reads
    // m_appended[1].
    if (m_pos >= m_queried)
        return m_appended[size_t(m_pos - m_queried)][size_t(column)];
    seek(m_pos);
    // A column is converted once per row; later reads of it return the cached copy.
    if (m_loaded[size_t(column)] != m_generation) {
        m_row[size_t(column)] = m_statement->value(column);
        m_loaded[size_t(column)] = m_generation;
    }
    return m_row[size_t(column)];
}

QVariant Recordset::Fields(const QString &name) const { return value(fieldIndex(name)); }

QString Recordset::appendTable() const
{
    static const QRegularExpression wholeTable(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = wholeTable.match(Source.text);
    // A where clause, a join, a column list, bound values or a read-only lock all refuse
    // appending.
    if (!m.hasMatch() || !Source.values.isEmpty() || LockType == adLockReadOnly)
        notAllowed(QStringLiteral("rows are appended only to an updatable recordset over a whole table"));
    return m.captured(1);
}

void Recordset::AddNew()
{
    requireOpen();
    // Called only for its check; the table name is read again in Update.
    appendTable();
    m_adding = true;
    m_newRow.assign(size_t(m_names.size()), QVariant());
    m_newRowSet.assign(size_t(m_names.size()), false);
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    const int c = fieldIndex(name);
    // The name is checked first, so an unknown column reports its own error even when no row is
    // being added.
    if (!m_adding)
        notAllowed(QStringLiteral("fields are set only on a new row"));
    m_newRow[size_t(c)] = value;
    m_newRowSet[size_t(c)] = true;
}

void Recordset::Update()
{
    requireOpen();
    // Update without AddNew does nothing.
    if (!m_adding)
        return;
    const QString table = appendTable();
    QStringList columns;
    QStringList places;
    QVariantList values;
    // Only columns that were set are named, so the others take the table's defaults.
    for (int c = 0; c < m_names.size(); ++c) {
        if (!m_newRowSet[size_t(c)])
            continue;
        columns << m_names[c];
        places << QStringLiteral("?");
        values << m_newRow[size_t(c)];
    }
    // Table and column names come from the table itself, never from a value.
    const QString text = columns.isEmpty()
        ? QStringLiteral("insert into %1 default values").arg(table)
        : QStringLiteral("insert into %1(%2) values (%3)").arg(table, columns.join(QChar(',')), places.join(QChar(',')));

    // The query's own read of the file ends before the write begins, so the
    // write never waits on a lock this connection holds itself.
    m_statement->reset();
    m_stepped = -1;
    Statement insert(*ActiveConnection, {text, values});
    insert.step();

    // Where the table has an id column that was left unset, the kept copy takes the connection's
    // last inserted rowid.
    const int idColumn = m_index.value(QStringLiteral("id"), -1);
    if (idColumn >= 0 && !m_newRowSet[size_t(idColumn)])
        m_newRow[size_t(idColumn)] = qlonglong(sqlite3_last_insert_rowid(ActiveConnection->handle()));
    m_appended.push_back(m_newRow);
    // The new row becomes current, after the queried rows and earlier additions; m_queried stays
    // as it is, so the row is read from m_appended.
    m_pos = m_rows;
    ++m_rows;
    m_adding = false;
}

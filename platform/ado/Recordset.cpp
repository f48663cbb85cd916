#include "platform/ado/Recordset.h"

#include "platform/ado/Connection.h"
#include "platform/forms/RuntimeError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
[[noreturn]] void notAllowed(const QString &what)
{
    throw RuntimeError(3219, QStringLiteral("Operation is not allowed in this context: %1").arg(what));
}
} // namespace

Recordset::~Recordset() = default;

void Recordset::Open()
{
    if (m_open)
        notAllowed(QStringLiteral("the recordset is already open"));
    if (!ActiveConnection || !ActiveConnection->isOpen())
        notAllowed(QStringLiteral("the recordset has no open connection"));

    QSqlQuery query(ActiveConnection->database());
    query.setForwardOnly(true);
    if (!query.prepare(Source.text))
        throwDatabaseError(query.lastError());
    bindValues(query, Source.values);
    if (!query.exec())
        throwDatabaseError(query.lastError());

    const QSqlRecord record = query.record();
    const int columns = record.count();
    m_names.clear();
    m_index.clear();
    for (int c = 0; c < columns; ++c) {
        m_names << record.fieldName(c);
        m_index.insert(record.fieldName(c).toLower(), c);
    }
    m_cells.clear();
    m_rows = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            m_cells.push_back(query.value(c));
        ++m_rows;
    }
    if (query.lastError().isValid())
        throwDatabaseError(query.lastError());
    m_pos = 0;
    m_open = true;
}

void Recordset::Close()
{
    requireOpen();
    m_open = false;
    m_adding = false;
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_rows = 0;
}

void Recordset::requireOpen() const
{
    if (!m_open)
        notAllowed(QStringLiteral("the recordset is closed"));
}

void Recordset::requireCurrentRow() const
{
    requireOpen();
    if (m_pos < 0 || m_pos >= m_rows)
        throw RuntimeError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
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

const QVariant &Recordset::value(int column) const
{
    if (m_adding)
        return m_newRow.at(size_t(column));
    requireCurrentRow();
    return m_cells[size_t(m_pos) * size_t(m_names.size()) + size_t(column)];
}

QVariant Recordset::Fields(const QString &name) const { return value(fieldIndex(name)); }

QString Recordset::appendTable() const
{
    static const QRegularExpression wholeTable(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = wholeTable.match(Source.text);
    if (!m.hasMatch() || !Source.values.isEmpty() || LockType == adLockReadOnly)
        notAllowed(QStringLiteral("rows are appended only to an updatable recordset over a whole table"));
    return m.captured(1);
}

void Recordset::AddNew()
{
    requireOpen();
    appendTable();
    m_adding = true;
    m_newRow.assign(size_t(m_names.size()), QVariant());
    m_newRowSet.assign(size_t(m_names.size()), false);
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    const int c = fieldIndex(name);
    if (!m_adding)
        notAllowed(QStringLiteral("fields are set only on a new row"));
    m_newRow[size_t(c)] = value;
    m_newRowSet[size_t(c)] = true;
}

void Recordset::Update()
{
    requireOpen();
    if (!m_adding)
        return;
    const QString table = appendTable();
    QStringList columns;
    QStringList places;
    QVariantList values;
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
    QSqlQuery query(ActiveConnection->database());
    if (!query.prepare(text))
        throwDatabaseError(query.lastError());
    bindValues(query, values);
    if (!query.exec())
        throwDatabaseError(query.lastError());

    const int idColumn = m_index.value(QStringLiteral("id"), -1);
    if (idColumn >= 0 && !m_newRowSet[size_t(idColumn)])
        m_newRow[size_t(idColumn)] = query.lastInsertId();
    m_cells.insert(m_cells.end(), m_newRow.begin(), m_newRow.end());
    m_pos = m_rows;
    ++m_rows;
    m_adding = false;
}

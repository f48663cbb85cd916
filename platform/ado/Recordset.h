#pragma once

#include "platform/ado/BoundSql.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class Connection;
class Statement;

enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };

// The rows of one query. The record count is exact as soon as it opens: the
// engine counts the rows within the same read of the file, and no row is
// copied for that. A row is fetched only when one of its fields is read, and
// then only the fields read are converted, so moving to the last row costs
// nothing until it is read. A recordset over a whole table
// ("select * from data1") also appends rows: AddNew, set fields, Update.
class Recordset
{
public:
    Connection *ActiveConnection = nullptr;
    int CursorType = adOpenForwardOnly;
    int LockType = adLockReadOnly;
    BoundSql Source;

    Recordset();
    ~Recordset();
    Recordset(Recordset &&other) noexcept;
    Recordset &operator=(Recordset &&other) noexcept;

    void Open();
    void Close();
    bool isOpen() const { return m_open; }

    long RecordCount() const;
    bool Eof() const; // past the last row (or no rows)
    void MoveFirst();
    void MoveNext();
    void MoveLast();

    // The current row's value of a column, by name without regard to case;
    // a null QVariant where the column holds no value.
    QVariant Fields(const QString &name) const;
    // The same by position, for walks over many rows.
    int fieldIndex(const QString &name) const;
    const QVariant &value(int column) const;

    void AddNew();
    void setField(const QString &name, const QVariant &value);
    void Update();

private:
    void requireOpen() const;
    void requireCurrentRow() const;
    QString appendTable() const;
    long countRows(bool hasFirstRow) const;
    void seek(long row) const;

    bool m_open = false;
    std::unique_ptr<Statement> m_statement;
    QStringList m_names;
    QHash<QString, int> m_index; // lower-case name -> column
    long m_queried = 0; // rows the query gives
    long m_rows = 0; // those and the rows appended since
    long m_pos = 0; // m_rows past the last row
    std::vector<std::vector<QVariant>> m_appended;

    // The row the statement stands on (-1 before the first), and the fields of
    // it read so far: m_loaded[c] == m_generation when m_row[c] holds column c.
    mutable long m_stepped = -1;
    mutable std::vector<QVariant> m_row;
    mutable std::vector<quint64> m_loaded;
    mutable quint64 m_generation = 1;

    bool m_adding = false;
    std::vector<QVariant> m_newRow;
    std::vector<bool> m_newRowSet;
};

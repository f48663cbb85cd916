#pragma once

#include "platform/ado/BoundSql.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

class Connection;

enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };

// The rows of one query, read in full when it opens (a client-side cursor), so
// the record count is exact at once. A recordset over a whole table
// ("select * from data1") also appends rows: AddNew, set fields, Update.
class Recordset
{
public:
    Connection *ActiveConnection = nullptr;
    int CursorType = adOpenForwardOnly;
    int LockType = adLockReadOnly;
    BoundSql Source;

    ~Recordset();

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

    bool m_open = false;
    QStringList m_names;
    QHash<QString, int> m_index; // lower-case name -> column
    std::vector<QVariant> m_cells; // row-major
    long m_rows = 0;
    long m_pos = 0; // -1 before the first row, m_rows past the last
    bool m_adding = false;
    std::vector<QVariant> m_newRow;
    std::vector<bool> m_newRowSet;
};

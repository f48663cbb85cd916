#pragma once

#include <QTreeView>
#include <memory>

class ListViewModel;

// A list in report view: columns with titles and pixel widths, rows of an item
// text and sub-items, single selection, rows kept in the order they were added
// and never sorted. The texts of all cells lie in one flat store, so a list of a
// hundred thousand rows costs little more than its characters.
class ListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;

    void addColumn(const QString &title, int width);
    int columnCount() const;

    void clear();
    // Room for this many rows in all, so that adding them moves nothing.
    void reserve(int rows);
    int addItem(const QString &text); // returns the new row
    void setSubItem(int row, int column, const QString &text); // column 1 .. columnCount-1
    QString itemText(int row) const;
    QString subItem(int row, int column) const;
    int count() const;

    int selectedRow() const; // -1 when none
    void setSelectedRow(int row);

    // Shows the rows added since the last refresh; reading and selecting
    // refresh on their own.
    void refresh();

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ListViewModel *m_model;
};

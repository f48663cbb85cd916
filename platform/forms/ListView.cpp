#include "platform/forms/ListView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

// Every cell's characters lie one after another in one store, and a cell is
// its place in it: a row costs no allocation of its own, and a text is made
// only for a cell the view asks for, which is a cell it shows.
class ListViewModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct Cell {
        quint32 offset = 0;
        quint32 length = 0;
    };

    QStringList titles;
    std::vector<char16_t> text;
    std::vector<Cell> cells; // row-major, titles.size() per row
    int rows = 0;
    int shownRows = 0; // the row count the view knows of

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : shownRows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(titles.size());
    }

    size_t at(int row, int column) const { return size_t(row) * size_t(titles.size()) + size_t(column); }

    QString cellText(size_t cell) const
    {
        const Cell &c = cells[cell];
        if (c.length == 0)
            return QString();
        return QString(reinterpret_cast<const QChar *>(text.data() + c.offset), qsizetype(c.length));
    }

    // A text as long as the old one or shorter takes the old one's place;
    // a longer one goes to the end of the store.
    void setCell(size_t cell, QStringView value)
    {
        Cell &c = cells[cell];
        const auto length = quint32(value.size());
        if (length > c.length) {
            c.offset = quint32(text.size());
            text.insert(text.end(), value.utf16(), value.utf16() + value.size());
        } else {
            std::copy(value.utf16(), value.utf16() + value.size(), text.begin() + c.offset);
        }
        c.length = length;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows)
            return QVariant();
        return cellText(at(index.row(), index.column()));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles.size())
            return titles.at(section);
        return QVariant();
    }

    // Changes the rows and columns and has the view read them all again.
    template <typename F>
    void reset(F change)
    {
        beginResetModel();
        change();
        shownRows = rows;
        endResetModel();
    }

    void cellChanged(int row, int column)
    {
        if (row < shownRows)
            emit dataChanged(index(row, column), index(row, column));
    }

    // Shows rows appended since the last reset.
    void sync()
    {
        if (shownRows != rows)
            reset([] {});
    }
};

namespace {
// Rows a little taller than the text, as report lists draw them.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(option.fontMetrics.height() + 4);
        return size;
    }
};
} // namespace

ListView::ListView(QWidget *parent) : QTreeView(parent), m_model(new ListViewModel(this))
{
    setModel(m_model);
    setItemDelegate(new RowDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
}

ListView::~ListView() = default;

void ListView::addColumn(const QString &title, int width)
{
    const int old = int(m_model->titles.size());
    m_model->reset([this, old, &title] {
        std::vector<ListViewModel::Cell> widened;
        widened.reserve(size_t(m_model->rows) * size_t(old + 1));
        for (int r = 0; r < m_model->rows; ++r) {
            for (int c = 0; c < old; ++c)
                widened.push_back(m_model->cells[size_t(r) * size_t(old) + size_t(c)]);
            widened.emplace_back();
        }
        m_model->cells = std::move(widened);
        m_model->titles << title;
    });
    header()->resizeSection(old, width);
}

int ListView::columnCount() const { return int(m_model->titles.size()); }

void ListView::clear()
{
    m_model->reset([this] {
        m_model->cells.clear();
        m_model->text.clear();
        m_model->rows = 0;
    });
}

int ListView::addItem(const QString &text)
{
    const size_t columns = size_t(m_model->titles.size());
    m_model->cells.resize(m_model->cells.size() + columns);
    if (columns > 0)
        m_model->setCell(m_model->at(m_model->rows, 0), text);
    return m_model->rows++;
}

void ListView::setSubItem(int row, int column, const QString &text)
{
    Q_ASSERT(row >= 0 && row < m_model->rows && column > 0 && column < columnCount());
    m_model->setCell(m_model->at(row, column), text);
    m_model->cellChanged(row, column);
}

QString ListView::itemText(int row) const { return subItem(row, 0); }

QString ListView::subItem(int row, int column) const
{
    if (row < 0 || row >= m_model->rows || column < 0 || column >= columnCount())
        return QString();
    return m_model->cellText(m_model->at(row, column));
}

int ListView::count() const { return m_model->rows; }

int ListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListView::setSelectedRow(int row)
{
    refresh();
    if (row < 0 || row >= m_model->rows) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ListView::refresh()
{
    m_model->sync();
    viewport()->update();
}

void ListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

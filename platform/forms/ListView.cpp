#include "platform/forms/ListView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
// The characters of every cell, in blocks that never move once written, so the
// store grows without copying what it holds. A place is a block number (high
// 16 bits) and a start within the block (low 16 bits), and a length. A text
// longer than a block has a block of its own.
class TextStore
{
public:
    struct Place {
        quint32 where = 0;
        quint32 length = 0;
    };

    QStringView view(Place p) const
    {
        if (p.length == 0)
            return {};
        return QStringView(m_blocks[p.where >> 16].chars.get() + (p.where & 0xffff), qsizetype(p.length));
    }

    // A text no longer than the one at p takes its place; a longer one goes
    // after everything stored.
    void set(Place &p, QStringView text)
    {
        const auto length = quint32(text.size());
        if (length > p.length)
            p.where = reserve(length);
        if (length > 0)
            std::copy(text.utf16(), text.utf16() + length, m_blocks[p.where >> 16].chars.get() + (p.where & 0xffff));
        p.length = length;
    }

    // Forgets every text; the blocks stay for the next ones.
    void clear()
    {
        m_block = 0;
        m_used = 0;
        m_started = false;
    }

private:
    static constexpr quint32 kBlock = 1u << 16;

    struct Block {
        std::unique_ptr<char16_t[]> chars;
        quint32 size = 0;
    };

    quint32 reserve(quint32 length)
    {
        if (!m_started || m_used + length > m_blocks[m_block].size) {
            const quint32 size = std::max(length, kBlock);
            m_block = m_started ? m_block + 1 : 0;
            m_started = true;
            if (m_block == m_blocks.size())
                m_blocks.emplace_back();
            Block &block = m_blocks[m_block];
            if (block.size != size) // a kept block of another size is made anew
                block = {std::make_unique_for_overwrite<char16_t[]>(size), size};
            m_used = 0;
        }
        const quint32 where = (m_block << 16) | m_used;
        m_used += length;
        return where;
    }

    std::vector<Block> m_blocks;
    quint32 m_block = 0; // the block being filled
    quint32 m_used = 0; // characters used in it
    bool m_started = false;
};
} // namespace

// A cell is its place in the text store: a row costs no allocation of its own,
// and a text is made only for a cell the view asks for, which is a cell it shows.
class ListViewModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    using Cell = TextStore::Place;

    QStringList titles;
    TextStore text;
    std::vector<Cell> cells; // row-major, titles.size() per row
    int rows = 0;
    int shownRows = 0; // the row count the view knows of

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : shownRows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(titles.size());
    }

    size_t at(int row, int column) const { return size_t(row) * size_t(titles.size()) + size_t(column); }

    QString cellText(size_t cell) const { return view(cell).toString(); }
    QStringView view(size_t cell) const { return text.view(cells[cell]); }
    void setCell(size_t cell, QStringView value) { text.set(cells[cell], value); }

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

void ListView::reserve(int rows)
{
    m_model->cells.reserve(size_t(std::max(rows, 0)) * size_t(m_model->titles.size()));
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

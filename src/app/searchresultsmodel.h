#pragma once
// The rows of the search results list (ListResults) as a model of five
// columns: the file's full path, the line, ":", the column and (hidden) the
// hit's length, the numbers in decimal. A row is held as four numbers and
// its file once per file, and its texts are made only when the view asks for
// them, so millions of rows fit in little memory.
//
// Rows join the list at once but are announced to the view in bunches, at
// most every AnnounceMilliseconds, and less often as the list grows (a
// millisecond more per thousand rows, up to five seconds): a tree view lays
// out all its rows
// anew for every announcement, which for very many small bunches would cost
// far more than the search. Flush() announces what waits.
#include "search/searchresultrows.h"

#include <QAbstractTableModel>
#include <QTimer>

#include <memory>
#include <vector>

namespace qv {

class TSearchResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColCaption = 0, ColLine = 1, ColColon = 2, ColColumn = 3, ColLength = 4, ColumnCount = 5 };
    static constexpr int AnnounceMilliseconds = 150;

    explicit TSearchResultsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void Append(const search::TSearchResultRows &rows);
    void Flush();
    void Clear();

    struct Row
    {
        QString File;
        int Line = 0;
        int Column = 0;
        int Length = 0;
    };
    // An announced row (0 <= row < rowCount()).
    Row RowAt(int row) const;

private:
    // Rows in blocks of a fixed size, so that growing never moves them.
    static constexpr int BlockBits = 16;
    static constexpr std::size_t BlockSize = std::size_t(1) << BlockBits;
    const search::TSearchResultHit &hit(int row) const
    {
        return m_blocks[static_cast<std::size_t>(row) >> BlockBits][static_cast<std::size_t>(row) & (BlockSize - 1)];
    }

    QStringList m_files;
    std::vector<std::unique_ptr<search::TSearchResultHit[]>> m_blocks; // File indexes into m_files
    std::size_t m_size = 0;
    int m_announced = 0;
    QTimer m_announce;
};

} // namespace qv

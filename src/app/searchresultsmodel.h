#pragma once
// The rows of the search results list (ListResults) as a model of five
// columns: the file's full path, the line, ":", the column and (hidden) the
// hit's length, the numbers in decimal. A row is held as four numbers and
// its file once per file, and its texts are made only when the view asks for
// them, so millions of rows fit in little memory. The batches Find in Files
// hands on are kept as they come (they share their rows with the sender, so
// nothing is copied); small ones join the batch before them.
//
// Rows join the list at once but are announced to the view in bunches, at
// most every AnnounceMilliseconds, and less often as the list grows (a
// millisecond more per thousand rows, up to five seconds): the view sets up
// every new row on each announcement, which for very many small bunches
// would cost far more than the search. Flush() announces what waits.
#include "search/searchresultrows.h"

#include <QAbstractTableModel>
#include <QTimer>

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
    // A batch of rows as it came, and the row of the list its first one is.
    struct Chunk
    {
        search::TSearchResultRows Rows;
        int First = 0;
    };
    const Chunk &chunkOf(int row) const;

    std::vector<Chunk> m_chunks;
    int m_size = 0;
    mutable std::size_t m_lastChunk = 0; // rows are mostly asked for near each other
    int m_announced = 0;
    QTimer m_announce;
};

} // namespace qv

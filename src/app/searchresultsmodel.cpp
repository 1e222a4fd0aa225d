#include "app/searchresultsmodel.h"

#include <algorithm>

namespace qv {

namespace {
// A batch smaller than this joins the one before it, so that a search that
// finds a few rows at a time does not keep a batch's room for each few.
constexpr qsizetype JoinBelowRows = 256;
// Batches are joined up to this size; then a new one starts.
constexpr qsizetype JoinUpToRows = qsizetype(1) << 16;
} // namespace

TSearchResultsModel::TSearchResultsModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_announce.setSingleShot(true);
    connect(&m_announce, &QTimer::timeout, this, &TSearchResultsModel::Flush);
}

int TSearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_announced;
}

int TSearchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_announced)
        return {};
    const Chunk &chunk = chunkOf(index.row());
    const search::TSearchResultHit &hit = chunk.Rows.Hits.at(index.row() - chunk.First);
    switch (index.column()) {
    case ColCaption: return chunk.Rows.Files.at(hit.File);
    case ColLine: return QString::number(hit.Line);
    case ColColon: return QStringLiteral(":");
    case ColColumn: return QString::number(hit.Column);
    case ColLength: return QString::number(hit.Length);
    default: return {};
    }
}

void TSearchResultsModel::Append(const search::TSearchResultRows &rows)
{
    if (rows.empty())
        return;
    Chunk *last = m_chunks.empty() ? nullptr : &m_chunks.back();
    if (last && rows.Hits.size() < JoinBelowRows && last->Rows.Hits.size() < JoinUpToRows) {
        last->Rows.Append(rows);
    } else {
        // Kept as it is, its rows shared with the sender; the room a batch
        // before it did not fill is given back.
        if (last && last->Rows.Hits.capacity() - last->Rows.Hits.size() > last->Rows.Hits.size() / 4)
            last->Rows.Hits.squeeze();
        m_chunks.push_back({rows, m_size});
    }
    m_size += static_cast<int>(rows.Hits.size());
    if (!m_announce.isActive()) {
        // A millisecond's wait per hundred thousand rows shown keeps the
        // view's share of the time small, however long the list grows.
        m_announce.start(std::clamp(m_announced / 100000, AnnounceMilliseconds, 5000));
    }
}

void TSearchResultsModel::Flush()
{
    m_announce.stop();
    if (m_size == m_announced)
        return;
    beginInsertRows(QModelIndex(), m_announced, m_size - 1);
    m_announced = m_size;
    endInsertRows();
}

void TSearchResultsModel::Clear()
{
    m_announce.stop();
    beginResetModel();
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_size = 0;
    m_announced = 0;
    m_lastChunk = 0;
    endResetModel();
}

const TSearchResultsModel::Chunk &TSearchResultsModel::chunkOf(int row) const
{
    if (m_lastChunk < m_chunks.size()) {
        const Chunk &near = m_chunks[m_lastChunk];
        if (row >= near.First && row - near.First < near.Rows.Hits.size())
            return near;
    }
    const auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), row,
                                        [](int r, const Chunk &chunk) { return r < chunk.First; });
    m_lastChunk = static_cast<std::size_t>(after - m_chunks.begin()) - 1;
    return m_chunks[m_lastChunk];
}

TSearchResultsModel::Row TSearchResultsModel::RowAt(int row) const
{
    const Chunk &chunk = chunkOf(row);
    const search::TSearchResultHit &h = chunk.Rows.Hits.at(row - chunk.First);
    return {chunk.Rows.Files.at(h.File), h.Line, h.Column, h.Length};
}

} // namespace qv

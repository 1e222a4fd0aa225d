#include "app/searchresultsmodel.h"

#include <algorithm>

namespace qv {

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
    const search::TSearchResultHit &hit = this->hit(index.row());
    switch (index.column()) {
    case ColCaption: return m_files.at(hit.File);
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
    // The batch's files join the list's; its first one may be the file the
    // list ended with.
    const bool sameFile = !m_files.isEmpty() && !rows.Files.isEmpty() && m_files.constLast() == rows.Files.constFirst();
    const int base = static_cast<int>(m_files.size()) - (sameFile ? 1 : 0);
    m_files.append(rows.Files.mid(sameFile ? 1 : 0));
    std::size_t from = 0;
    while (from < rows.Hits.size()) {
        const std::size_t at = m_size & (BlockSize - 1);
        if (at == 0)
            m_blocks.push_back(std::make_unique_for_overwrite<search::TSearchResultHit[]>(BlockSize));
        search::TSearchResultHit *block = m_blocks.back().get();
        const std::size_t count = std::min(BlockSize - at, rows.Hits.size() - from);
        for (std::size_t i = 0; i < count; ++i) {
            block[at + i] = rows.Hits[from + i];
            block[at + i].File += base;
        }
        from += count;
        m_size += count;
    }
    if (!m_announce.isActive()) {
        // A millisecond's wait per thousand rows shown keeps the view's share
        // of the time small, however long the list grows.
        m_announce.start(std::clamp(m_announced / 1000, AnnounceMilliseconds, 5000));
    }
}

void TSearchResultsModel::Flush()
{
    m_announce.stop();
    const int total = static_cast<int>(m_size);
    if (total == m_announced)
        return;
    beginInsertRows(QModelIndex(), m_announced, total - 1);
    m_announced = total;
    endInsertRows();
}

void TSearchResultsModel::Clear()
{
    m_announce.stop();
    beginResetModel();
    m_files.clear();
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_size = 0;
    m_announced = 0;
    endResetModel();
}

TSearchResultsModel::Row TSearchResultsModel::RowAt(int row) const
{
    const search::TSearchResultHit &h = hit(row);
    return {m_files.at(h.File), h.Line, h.Column, h.Length};
}

} // namespace qv

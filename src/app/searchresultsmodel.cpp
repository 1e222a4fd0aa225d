#include "app/searchresultsmodel.h"

namespace qv {

TSearchResultsModel::TSearchResultsModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_announce.setSingleShot(true);
    m_announce.setInterval(AnnounceMilliseconds);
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
    const search::TSearchResultHit &hit = m_hits[static_cast<std::size_t>(index.row())];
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
    for (search::TSearchResultHit hit : rows.Hits) {
        hit.File += base;
        m_hits.push_back(hit);
    }
    if (!m_announce.isActive())
        m_announce.start();
}

void TSearchResultsModel::Flush()
{
    m_announce.stop();
    const int total = static_cast<int>(m_hits.size());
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
    m_hits.clear();
    m_hits.shrink_to_fit();
    m_announced = 0;
    endResetModel();
}

TSearchResultsModel::Row TSearchResultsModel::RowAt(int row) const
{
    const search::TSearchResultHit &hit = m_hits[static_cast<std::size_t>(row)];
    return {m_files.at(hit.File), hit.Line, hit.Column, hit.Length};
}

} // namespace qv

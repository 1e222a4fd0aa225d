#include "app/resultspanes.h"

#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "app/commandtable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

enum Column { ColCaption = 0, ColLine = 1, ColColon = 2, ColColumn = 3, ColHidden = 4, ColumnCount = 5 };

// The line column is right-aligned whoever adds the rows.
class RightAligned : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

QTreeWidgetItem *firstSelected(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void clearList(QTreeWidget *list)
{
    list->setUpdatesEnabled(false);
    list->clear();
    list->setUpdatesEnabled(true);
}

} // namespace

TResultsPanes::TResultsPanes(ResultsPaneHost &host, const CommandRegistry &commands, QWidget *parent)
    : QWidget(parent)
    , m_main(host)
{
    setObjectName(QStringLiteral("PResults"));
    setMinimumHeight(40);

    m_actionGoToResult = commands.action(QStringLiteral("ActionGoToResult"));
    m_actionClearResults = commands.action(QStringLiteral("ActionClearResults"));
    m_actionGoToTidyLine = commands.action(QStringLiteral("ActionGoToTidyLine"));
    m_actionClearTidy = commands.action(QStringLiteral("ActionClearTidy"));
    m_actionShowTidyOutput = commands.action(QStringLiteral("ActionShowTidyOutput"));
    m_actionResultVisible = commands.action(QStringLiteral("ActionResultVisible"));

    m_butCloseSearch = new QPushButton(QStringLiteral("X"), this);
    m_butCloseSearch->setObjectName(QStringLiteral("ButCloseSearch"));
    m_butCloseSearch->setFixedSize(17, 17);
    connect(m_butCloseSearch, &QPushButton::clicked, m_actionResultVisible, &QAction::trigger);

    m_pageInfo = new QTabWidget(this);
    m_pageInfo->setObjectName(QStringLiteral("PageInfo"));
    auto *tabSearch = new QWidget;
    tabSearch->setObjectName(QStringLiteral("TabSearch"));
    auto *tabTidy = new QWidget;
    tabTidy->setObjectName(QStringLiteral("TabTidy"));
    m_listResults = createList(QStringLiteral("ListResults"), tabSearch);
    m_listTidy = createList(QStringLiteral("ListTidy"), tabTidy);
    m_pageInfo->addTab(tabSearch, QStringLiteral("Search Results"));
    m_pageInfo->addTab(tabTidy, QStringLiteral("Tidy Results"));

    m_popResults = commands.menu(QStringLiteral("PopResults"));
    m_popTidy = commands.menu(QStringLiteral("PopTidy"));

    connect(m_listResults, &QTreeWidget::itemDoubleClicked, this, &TResultsPanes::ActionGoToResultExecute);
    connect(m_listTidy, &QTreeWidget::itemDoubleClicked, this, &TResultsPanes::ActionGoToTidyLineExecute);
    connect(m_listResults, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopResultsPopup();
        m_popResults->popup(m_listResults->viewport()->mapToGlobal(at));
    });
    connect(m_listTidy, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopTidyPopup();
        m_popTidy->popup(m_listTidy->viewport()->mapToGlobal(at));
    });

    auto *strip = new QVBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(m_butCloseSearch);
    strip->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(m_pageInfo, 1);
    m_startHeight = measureStartHeight();
    resize(width(), m_startHeight);
    hide();
}

int TResultsPanes::measureStartHeight() const
{
    // A row's height is the list's own for a row of text, measured on one
    // that is there only for the measuring.
    QTreeWidget probe;
    probe.setFont(m_listResults->font());
    probe.setStyle(m_listResults->style());
    probe.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Xg")}));
    const int row = qMax(probe.sizeHintForRow(0), m_listResults->fontMetrics().height());
    const int frames = 2 * m_listResults->frameWidth()
                     + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_pageInfo);
    return m_pageInfo->tabBar()->sizeHint().height() + frames + StartRows * row;
}

QTreeWidget *TResultsPanes::createList(const QString &name, QWidget *page)
{
    auto *list = new QTreeWidget(page);
    list->setObjectName(name);
    list->setColumnCount(ColumnCount);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setItemDelegateForColumn(ColLine, new RightAligned(list));
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ColCaption, QHeaderView::Stretch);
    header->setSectionResizeMode(ColColon, QHeaderView::Fixed);
    header->resizeSection(ColColon, 10);
    list->setColumnHidden(ColHidden, true);
    // The selected row stays marked while the editor has the focus.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    return list;
}

QSize TResultsPanes::sizeHint() const
{
    // The splitter gives a pane shown for the first time its size hint, which
    // the lists' own would make half the panel.
    return QSize(QWidget::sizeHint().width(), m_startHeight);
}

void TResultsPanes::ShowPane(int page)
{
    show();
    m_tag = 1;
    m_actionResultVisible->setChecked(true);
    m_pageInfo->setCurrentIndex(page);
}

void TResultsPanes::HidePane()
{
    hide();
    m_tag = 0;
    m_actionResultVisible->setChecked(false);
}

void TResultsPanes::AddSearchResult(QTreeWidget *list, const QString &file, int line, int column, int length)
{
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{
        file, QString::number(line), QStringLiteral(":"), QString::number(column), QString::number(length)}));
}

void TResultsPanes::ActionGoToResultExecute()
{
    const QTreeWidgetItem *row = firstSelected(m_listResults);
    if (!row)
        return;
    bool lineOk = false, columnOk = false, lengthOk = false;
    const int line = row->text(ColLine).toInt(&lineOk);
    const int column = row->text(ColColumn).toInt(&columnOk);
    const int length = row->text(ColHidden).toInt(&lengthOk);
    if (lineOk && columnOk && lengthOk)
        GotoSearchResult(row->text(ColCaption), line, length, column);
}

void TResultsPanes::ActionGoToTidyLineExecute()
{
    const QTreeWidgetItem *row = firstSelected(m_listTidy);
    if (!row)
        return;
    bool lineOk = false, columnOk = false;
    const int line = row->text(ColLine).toInt(&lineOk);
    const int column = row->text(ColColumn).toInt(&columnOk);
    // Notes about the options carry no place.
    if (lineOk && columnOk)
        GotoTidyLine(row->text(ColHidden), line, column);
}

bool TResultsPanes::GotoSearchResult(const QString &file, int line, int length, int column)
{
    // A file that is gone opens nothing; the place must then not land in
    // whatever document happens to be current.
    if (file.isEmpty() || !m_main.OpenDocument(file) || m_main.CurrentDocumentName() != file)
        return false;
    return m_main.SelectInCurrentEditor(line, column, length);
}

bool TResultsPanes::GotoTidyLine(const QString &file, int line, int column)
{
    return GotoSearchResult(file, line, 0, column);
}

void TResultsPanes::ActionClearResultsExecute()
{
    clearList(m_listResults);
}

void TResultsPanes::ActionClearTidyExecute()
{
    clearList(m_listTidy);
}

void TResultsPanes::ActionResultVisibleExecute()
{
    if (m_actionResultVisible->isChecked())
        ShowPane(0);
    else
        HidePane();
}

void TResultsPanes::PopResultsPopup()
{
    m_actionGoToResult->setEnabled(false);
    m_actionClearResults->setEnabled(m_listResults->topLevelItemCount() > 0);
    m_actionGoToResult->setEnabled(firstSelected(m_listResults) != nullptr);
}

void TResultsPanes::PopTidyPopup()
{
    m_actionGoToTidyLine->setEnabled(false);
    m_actionClearTidy->setEnabled(m_listTidy->topLevelItemCount() > 0);
    m_actionGoToTidyLine->setEnabled(firstSelected(m_listTidy) != nullptr);
}

void bindResultsCommands(CommandBinder &commands, TResultsPanes &panes)
{
    TResultsPanes *pane = &panes;
    commands.bind(QStringLiteral("ActionGoToResult"), [pane] { pane->ActionGoToResultExecute(); });
    commands.bind(QStringLiteral("ActionClearResults"), [pane] { pane->ActionClearResultsExecute(); });
    commands.bind(QStringLiteral("ActionGoToTidyLine"), [pane] { pane->ActionGoToTidyLineExecute(); });
    commands.bind(QStringLiteral("ActionClearTidy"), [pane] { pane->ActionClearTidyExecute(); });
    commands.bind(QStringLiteral("ActionResultVisible"), [pane] { pane->ActionResultVisibleExecute(); });
}

} // namespace qv

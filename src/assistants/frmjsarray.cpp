/*
 * Builds the Create Array dialog: a name, a Named/Indexed choice, a row-count spinner and a
 * two-column grid of keys and values, with the generated script in the result memo. Name edits,
 * cell edits, kind changes and row-count changes all rebuild the text from options(), which reads
 * the grid's current cells. setOptions blocks the grid's and the spinner's signals while it loads,
 * then rebuilds once at the end. The OK check runs checkJsArray on the same options.
 */
#include "assistants/frmjsarray.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv::assistants {

namespace {

// A cell that was never typed into has no item, so a missing item reads as empty text.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// An existing item has its text changed in place. Only a missing cell gets a new item, which the
// grid then owns.
void setCellText(QTableWidget *grid, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

TFormCArray::TFormCArray(const AssistantContext &context)
    : ScriptAssistantDialog(context, QStringLiteral("Create Array"), false)
{
    setObjectName(QStringLiteral("FormCArray"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EditName"));
    m_named = new QRadioButton(QStringLiteral("Named"), this);
    m_named->setObjectName(QStringLiteral("RadioN"));
    m_named->setChecked(true);
    m_indexed = new QRadioButton(QStringLiteral("Indexed"), this);
    m_indexed->setObjectName(QStringLiteral("RadioI"));
    m_up = new QSpinBox(this);
    m_up->setObjectName(QStringLiteral("Up"));
    m_up->setToolTip(QStringLiteral("Change Count"));
    // The spinner's range bounds the grid, because UpClick sets the row count to the spinner's
    // value.
    m_up->setRange(kJsArrayMinRows, kJsArrayMaxRows);
    m_up->setValue(kJsArrayDefaultRows);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Name:"), this));
    top->addWidget(m_name, 1);
    top->addWidget(m_named);
    top->addWidget(m_indexed);
    top->addWidget(m_up);
    body()->addLayout(top);

    auto *entries = new QGroupBox(QStringLiteral("Array Entries"), this);
    m_nameLabel = new QLabel(QStringLiteral("Name:"), entries);
    m_nameLabel->setObjectName(QStringLiteral("LName"));
    m_valueLabel = new QLabel(QStringLiteral("Value:"), entries);
    m_valueLabel->setObjectName(QStringLiteral("LValue"));
    // The grid starts with the same row count as the spinner's default, so the two agree before
    // any change.
    m_grid = new QTableWidget(kJsArrayDefaultRows, 2, entries);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setTabKeyNavigation(true);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *entriesLayout = new QGridLayout(entries);
    entriesLayout->addWidget(m_nameLabel, 0, 0);
    entriesLayout->addWidget(m_valueLabel, 0, 1);
    entriesLayout->addWidget(m_grid, 1, 0, 1, 2);
    body()->addWidget(entries, 1);
    body()->addWidget(resultGroup(), 1);
    // Starts in the Named layout, matching RadioN being checked above.
    showGridLayout(JsArrayKind::Named);
    setClientSize(393, 449);

    connect(m_name, &QLineEdit::textChanged, this, &TFormCArray::rebuild);
    connect(m_grid, &QTableWidget::cellChanged, this, &TFormCArray::rebuild);
    connect(m_named, &QRadioButton::clicked, this, &TFormCArray::RadioClick);
    connect(m_indexed, &QRadioButton::clicked, this, &TFormCArray::RadioClick);
    connect(m_up, &QSpinBox::valueChanged, this, &TFormCArray::UpClick);
    // OK validates the options as they stand when it is pressed.
    setCheck([this] { return checkJsArray(options()); });
}

void TFormCArray::setOptions(const JsArrayOptions &options)
{
    // Blocks cellChanged for the whole load, so writing each cell does not rebuild the text once
    // per cell; the single rebuild at the end covers them.
    const QSignalBlocker gridBlocker(m_grid);
    m_name->setText(options.EditName);
    m_named->setChecked(options.Kind == JsArrayKind::Named);
    m_indexed->setChecked(options.Kind == JsArrayKind::Indexed);
    showGridLayout(options.Kind);
    {
        // Blocked so UpClick does not resize the grid and rebuild partway through the load; the
        // row count is set just below instead.
        const QSignalBlocker upBlocker(m_up);
        m_up->setValue(options.Up);
    }
    // Rows come from the spinner after setValue, so an out-of-range Up is clamped. For example,
    // with Up above kJsArrayMaxRows the grid gets kJsArrayMaxRows rows.
    m_grid->setRowCount(m_up->value());
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // Rows past the end of options.Grid get an empty JsArrayRow, so cells left over from
        // earlier are cleared. Entries beyond the row count are dropped.
        const JsArrayRow cells = row < options.Grid.size() ? options.Grid.at(row) : JsArrayRow{};
        setCellText(m_grid, row, 0, cells.Key);
        setCellText(m_grid, row, 1, cells.Value);
    }
    rebuild();
}

JsArrayOptions TFormCArray::options() const
{
    JsArrayOptions options;
    options.EditName = m_name->text();
    // Only RadioI decides: if it is unchecked, the kind is Named.
    options.Kind = m_indexed->isChecked() ? JsArrayKind::Indexed : JsArrayKind::Named;
    // Up is read from the grid rather than the spinner; UpClick and setOptions keep the two equal.
    options.Up = m_grid->rowCount();
    for (int row = 0; row < m_grid->rowCount(); ++row)
        options.Grid.append({cellText(m_grid, row, 0), cellText(m_grid, row, 1)});
    return options;
}

void TFormCArray::RadioClick()
{
    // The kind is read back from the radios through options(), whichever radio sent the click.
    showGridLayout(options().Kind);
    rebuild();
}

void TFormCArray::UpClick(int rows)
{
    // Shrinking drops the bottom rows' cells. Growing adds rows whose cells have no items yet, so
    // they read as empty.
    m_grid->setRowCount(rows);
    rebuild();
}

// Indexed mode hides the value column rather than dropping it, so its cells
// are back when the mode changes back.
void TFormCArray::showGridLayout(JsArrayKind kind)
{
    const JsArrayGridLayout layout = jsArrayGridLayout(kind);
    // Only column 1 is ever hidden, and widths are set only for the columns the layout counts.
    m_grid->setColumnHidden(1, layout.Columns < 2);
    for (int column = 0; column < layout.Columns; ++column)
        m_grid->setColumnWidth(column, layout.ColumnWidth);
    m_nameLabel->setText(layout.LName);
    m_valueLabel->setVisible(layout.LValueVisible);
}

void TFormCArray::rebuild()
{
    showText(jsArrayText(options()));
}

} // namespace qv::assistants

/*
 * Shows one section of the CSS property library as a two-column table. load gives each property a
 * read-only name cell and an editable value cell, and keeps each row's editor setup in m_editors
 * in row order. A delegate on the value column builds each row's editor from that setup and
 * commits every edit to the cell at once. An ellipsis button calls pickValue, which runs the
 * outside picker and writes its answer into the cell. Selecting any cell moves to the value cell
 * and emits that row's editor kind.
 */
#include "assistants/stylepropertygrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace qv::assistants {

namespace {

constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;

// The value cell of an ellipsis row: the text, typed or picked, and "...".
// The line edit holds the focus, so a picker's dialog does not close it.
class EllipsisEditor : public QWidget
{
public:
    explicit EllipsisEditor(QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("ValueEdit"));
        edit->setFrame(false);
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("EditButton"));
        button->setText(QStringLiteral("..."));
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        // Focus given to the widget goes to the line edit.
        setFocusProxy(edit);
        // Filled background, so the cell's painted text does not show through the editor.
        setAutoFillBackground(true);
    }
    QLineEdit *edit;
    QToolButton *button;
};

// Builds each row's editor and writes every change to the cell at once, so
// the value is current whatever closes the editor.
class ValueDelegate : public QStyledItemDelegate
{
public:
    explicit ValueDelegate(StylePropertyGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // createEditor is const, but the connections need a non-const receiver that emits
        // commitData.
        auto *self = const_cast<ValueDelegate *>(this);
        const CssValueEditorSetup setup = m_grid->editorOf(index.row());
        switch (setup.Kind) {
        case CssValueEditor::Font:
        case CssValueEditor::List: {
            auto *box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("ValueList"));
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            // Font rows list the grid's font names, List rows their setup's choices.
            box->addItems(setup.Kind == CssValueEditor::Font ? m_grid->fontNames() : setup.Choices);
            // No entry is chosen on opening; setEditorData then puts in the cell's text.
            box->setCurrentIndex(-1);
            // Every text change is committed, so the cell is current whatever closes the editor.
            connect(box, &QComboBox::currentTextChanged, self, [self, box] { emit self->commitData(box); });
            return box;
        }
        case CssValueEditor::Text: {
            auto *edit = new QLineEdit(parent);
            edit->setObjectName(QStringLiteral("ValueEdit"));
            edit->setFrame(false);
            connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
            return edit;
        }
        case CssValueEditor::Url:
        case CssValueEditor::Image:
        case CssValueEditor::Color:
        // These kinds leave the switch and get the ellipsis editor below.
        case CssValueEditor::File: break;
        }
        auto *editor = new EllipsisEditor(parent);
        connect(editor->edit, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
        // The picked text goes into the cell, and from there into the open
        // editor.
        const QPersistentModelIndex cell(index);
        connect(editor->button, &QToolButton::clicked, self, [self, cell] { self->m_grid->pickValue(cell.row()); });
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString value = index.data(Qt::EditRole).toString();
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // Each commit writes the cell, and a cell change updates the open editor. Writing only
            // a differing text leaves the cursor where the user typed, while a picked value still
            // reaches the editor.
            if (box->currentText() != value)
                box->setEditText(value);
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            if (edit->text() != value)
                edit->setText(value);
        } else if (auto *ellipsis = dynamic_cast<EllipsisEditor *>(editor)) {
            if (ellipsis->edit->text() != value)
                ellipsis->edit->setText(value);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        QString value;
        if (auto *box = qobject_cast<QComboBox *>(editor))
            value = box->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(editor))
            value = edit->text();
        else if (auto *ellipsis = dynamic_cast<EllipsisEditor *>(editor))
            value = ellipsis->edit->text();
        // An editor of none of these types writes "".
        model->setData(index, value, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    StylePropertyGrid *m_grid;
};

} // namespace

StylePropertyGrid::StylePropertyGrid(const QString &gridName, const QString &section, QWidget *parent)
    : QTableWidget(0, 2, parent), m_section(section)
{
    setObjectName(gridName);
    setHorizontalHeaderLabels({QStringLiteral("Properties"), QStringLiteral("Values")});
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // Row height is the font height plus 6 pixels, e.g. 13 gives 19; the minimum of 1 lets so
    // small a height apply.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setColumnWidth(kNameColumn, 190);
    setColumnWidth(kValueColumn, 193);
    // The values take what the names leave, so nothing scrolls sideways.
    horizontalHeader()->setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Every trigger opens the editor, so reaching a value cell starts editing it.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    QPalette colours = palette();
    // The cells take the buttons' colour instead of the usual base colour.
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    setPalette(colours);
    setItemDelegateForColumn(kValueColumn, new ValueDelegate(this));
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { cellSelected(row, column); });
}

void StylePropertyGrid::load(const CssPropertyLibrary &library)
{
    const CssPropertyGrid grid = library.propertyGrid(m_section);
    // Rows and m_editors are cleared together so that m_editors.at(row) stays the setup of that
    // row.
    setRowCount(0);
    m_editors.clear();
    setVisible(grid.Visible);
    for (const QString &name : grid.Names) {
        const int row = rowCount();
        insertRow(row);
        auto *nameItem = new QTableWidgetItem(name);
        // Only enabled: the name cell can be neither selected nor edited.
        nameItem->setFlags(Qt::ItemIsEnabled);
        setItem(row, kNameColumn, nameItem);
        setItem(row, kValueColumn, new QTableWidgetItem(QString()));
        m_editors.append(library.valueEditor(m_section, name));
    }
}

QList<StyleRow> StylePropertyGrid::rows() const
{
    QList<StyleRow> list;
    for (int row = 0; row < rowCount(); ++row)
        list.append({item(row, kNameColumn)->text(), item(row, kValueColumn)->text()});
    return list;
}

void StylePropertyGrid::setValues(const QList<StyleRow> &rows)
{
    // Matching is by position and name together: if the grid has color, font and the list has
    // font, color, neither row takes a value. Extra entries are ignored.
    for (int row = 0; row < rowCount() && row < rows.size(); ++row)
        if (item(row, kNameColumn)->text() == rows.at(row).Name)
            item(row, kValueColumn)->setText(rows.at(row).Value);
}

CssValueEditorSetup StylePropertyGrid::editorOf(int row) const
{
    // An out-of-range row, such as -1, gives the default setup.
    return row >= 0 && row < m_editors.size() ? m_editors.at(row) : CssValueEditorSetup{};
}

QString StylePropertyGrid::pickValue(int row)
{
    // Without a picker or with an invalid row, nothing is picked or changed.
    if (!m_picker || row < 0 || row >= rowCount())
        return QString();
    const QString picked = m_picker(editorOf(row).Kind);
    // An empty answer leaves the value as it was.
    if (!picked.isEmpty())
        item(row, kValueColumn)->setText(picked);
    return picked;
}

void StylePropertyGrid::cellSelected(int row, int column)
{
    // -1 when there is no current cell, e.g. after the rows are cleared.
    if (row < 0)
        return;
    // A name cell is never selected: the value cell of its row is.
    if (column != kValueColumn) {
        // setCurrentCell raises currentCellChanged again with the value column, and that call
        // emits the signal, so returning here emits it once.
        setCurrentCell(row, kValueColumn);
        return;
    }
    emit valueEditorSetUp(editorOf(row).Kind);
}

} // namespace qv::assistants

/*
 * Shows a two-column table with read-only names in column 0 and values in column 1, which a
 * per-row delegate edits. The first time a row needs its editor, SetupValueEditor asks the owner's
 * source for a ValueEditor and caches it in m_editors until setRows clears the cache. The delegate
 * builds an editable combo box for PickList and Fonts, a line edit with a "..." button when the
 * editor has one, and the default editor otherwise. Every editor writes its text to the model as
 * it changes, so value() and rows() see typing before the editor closes. The button goes through
 * pickValue, which stores only a non-empty answer from the owner's picker.
 */
#include "assistants/taggrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace qv::assistants {

// The value cells' editors, by the kind the row was given.
class TagValueDelegate : public QStyledItemDelegate
{
public:
    explicit TagValueDelegate(TagValueGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // SetupValueEditor caches its answer, so the owner's source is asked once per row between
        // setRows calls, however often the editor opens.
        QWidget *editor = createEditorFor(m_grid->SetupValueEditor(index.row()), parent, option, index);
        // The value follows every keystroke, so OK reads what is typed even
        // while the editor is open.
        const QPersistentModelIndex cell(index);
        QAbstractItemModel *model = m_grid->model();
        const auto follow = [model, cell](const QString &text) {
            if (cell.isValid())
                model->setData(cell, text);
        };
        // Line edits use textEdited, which fires only on user input, so loading text in
        // setEditorData does not write it back. The composite cell is recognised by its inner
        // field's object name.
        if (auto *list = qobject_cast<QComboBox *>(editor))
            connect(list, &QComboBox::currentTextChanged, editor, follow);
        else if (auto *field = qobject_cast<QLineEdit *>(editor))
            connect(field, &QLineEdit::textEdited, editor, follow);
        else if (auto *inner = editor->findChild<QLineEdit *>(QStringLiteral("ValueField")))
            connect(inner, &QLineEdit::textEdited, editor, follow);
        return editor;
    }

    // The default delegate cannot load a combo box or the composite cell, so those two are filled
    // here. The plain editor has no "ValueField" child and falls through to the base class.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *list = qobject_cast<QComboBox *>(editor))
            list->setCurrentText(text);
        else if (auto *field = editor->findChild<QLineEdit *>(QStringLiteral("ValueField")))
            field->setText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *list = qobject_cast<QComboBox *>(editor))
            model->setData(index, list->currentText());
        else if (auto *field = editor->findChild<QLineEdit *>(QStringLiteral("ValueField")))
            model->setData(index, field->text());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QWidget *createEditorFor(const ValueEditor &editor, QWidget *parent, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
    {
        // NoInsert lets the user type a value that is not in the list without adding that text to
        // the entries.
        if (editor.Kind == ValueEditorKind::PickList || editor.Kind == ValueEditorKind::Fonts) {
            auto *list = new QComboBox(parent);
            list->setObjectName(QStringLiteral("ValueList"));
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
            list->addItems(editor.Entries);
            // The drop-down is as wide as its longest entry, not the cell.
            list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 24);
            return list;
        }
        // With no button and no list, the base delegate supplies its usual editor for string data.
        if (!editor.hasButton())
            return QStyledItemDelegate::createEditor(parent, option, index);

        auto *cell = new QWidget(parent);
        cell->setObjectName(QStringLiteral("ValueWithButton"));
        // The filled background covers the cell's painted text under the field.
        cell->setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *field = new QLineEdit(cell);
        field->setObjectName(QStringLiteral("ValueField"));
        field->setFrame(false);
        auto *button = new QToolButton(cell);
        button->setObjectName(QStringLiteral("ValueButton"));
        button->setText(QStringLiteral("..."));
        layout->addWidget(field, 1);
        layout->addWidget(button);
        // Focus that the view gives the cell passes on to the field, so keystrokes land in the
        // text.
        cell->setFocusProxy(field);
        const int row = index.row();
        connect(button, &QToolButton::clicked, cell, [grid = m_grid, row, field = QPointer<QLineEdit>(field)] {
            grid->pickValue(row);
            // The picker's modal run may have closed the editor; one still
            // open shows the new value.
            if (field)
                field->setText(grid->value(row));
        });
        return cell;
    }

    TagValueGrid *m_grid;
};

TagValueGrid::TagValueGrid(const QString &objectName, const QString &nameTitle, const QString &valueTitle,
                           QWidget *parent)
    : QTableWidget(0, 2, parent)
{
    setObjectName(objectName);
    setHorizontalHeaderLabels({nameTitle, valueTitle});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The names as wide as the longest; the values take the rest of the
    // width, also while the window is resized, so an address shows whole.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // CurrentChanged opens a cell's editor as soon as the cell becomes current, with no extra
    // click.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Only value cells get the custom delegate. Name cells are never editable.
    setItemDelegateForColumn(1, new TagValueDelegate(this));
    // Clicking the name in row 3 makes cell (3,1) current, and the CurrentChanged trigger then
    // opens that row's editor.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { GridSelectCell(row, column); });
}

void TagValueGrid::setEditorSource(std::function<ValueEditor(int row)> source) { m_editorSource = std::move(source); }
void TagValueGrid::setPicker(std::function<QString(int row)> picker) { m_picker = std::move(picker); }

void TagValueGrid::setRows(const QList<TagRow> &rows)
{
    // Cached editors are dropped because a row number may now belong to a different attribute.
    m_editors.clear();
    // Shrinking to zero first discards every old item, so none of them survives into the new rows.
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        auto *name = new QTableWidgetItem(rows.at(row).Name);
        // With only ItemIsEnabled, a name cell can be neither selected nor edited.
        name->setFlags(Qt::ItemIsEnabled);
        setItem(row, 0, name);
        setItem(row, 1, new QTableWidgetItem(rows.at(row).Value));
    }
    setVisible(!rows.isEmpty());
}

QList<TagRow> TagValueGrid::rows() const
{
    QList<TagRow> list;
    for (int row = 0; row < rowCount(); ++row)
        list.append({item(row, 0)->text(), value(row)});
    return list;
}

void TagValueGrid::setValue(int row, const QString &value)
{
    if (QTableWidgetItem *cell = item(row, 1))
        cell->setText(value);
}

QString TagValueGrid::value(int row) const
{
    const QTableWidgetItem *cell = item(row, 1);
    // A row out of range has no item and gives an empty string.
    return cell ? cell->text() : QString();
}

ValueEditor TagValueGrid::editorOf(int row) const
{
    // QHash::value returns a default ValueEditor for a row never set up. It does not consult the
    // editor source.
    return m_editors.value(row);
}

void TagValueGrid::pickValue(int row)
{
    // Calling SetupValueEditor here asks the source for the row's editor even if the row was never
    // opened. A missing picker or an editor without a button makes the call do nothing.
    if (!m_picker || !SetupValueEditor(row).hasButton())
        return;
    const QString picked = m_picker(row);
    // A cancelled picker leaves the value as it was.
    if (!picked.isEmpty())
        setValue(row, picked);
}

void TagValueGrid::GridSelectCell(int row, int column)
{
    // Row is -1 when the current cell is cleared. That case, and clicks on value cells, are left
    // alone.
    if (row >= 0 && column == 0)
        setCurrentCell(row, 1);
}

const ValueEditor &TagValueGrid::SetupValueEditor(int row)
{
    // What a row was given stays for the life of the grid's rows.
    auto it = m_editors.find(row);
    if (it == m_editors.end())
        it = m_editors.insert(row, m_editorSource ? m_editorSource(row) : ValueEditor{});
    return *it;
}

} // namespace qv::assistants

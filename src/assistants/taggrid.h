#pragma once
// The tag assistant's value-list grid: one row per attribute (or event), the
// name on the left, its value on the right. Name cells cannot be chosen: the
// value cell of the same row is chosen instead, and a chosen value cell opens
// its editor at once. Which editor a row gets is asked of the owner the first
// time the row is chosen (and kept): plain text, a list to choose from or
// type over, or a field with a button that runs a picker.
#include "assistants/generators/taggen.h"

#include <QHash>
#include <QTableWidget>
#include <functional>

namespace qv::assistants {

class TagValueGrid : public QTableWidget
{
    Q_OBJECT
public:
    TagValueGrid(const QString &objectName, const QString &nameTitle, const QString &valueTitle, QWidget *parent);

    // The editor of a row; without one every row is plain text.
    void setEditorSource(std::function<ValueEditor(int row)> source);
    // Runs the picker of a row's button; a non-empty answer becomes the value.
    void setPicker(std::function<QString(int row)> picker);

    // Replaces the rows; the grid hides itself when there are none.
    void setRows(const QList<TagRow> &rows);
    QList<TagRow> rows() const;
    void setValue(int row, const QString &value);
    QString value(int row) const;
    // The editor a row was given (FreeText until it was first chosen).
    ValueEditor editorOf(int row) const;

    // Runs the button of a row as a click on it does.
    void pickValue(int row);

private:
    friend class TagValueDelegate;
    void GridSelectCell(int row, int column);
    const ValueEditor &SetupValueEditor(int row);

    std::function<ValueEditor(int)> m_editorSource;
    std::function<QString(int)> m_picker;
    QHash<int, ValueEditor> m_editors;
};

} // namespace qv::assistants

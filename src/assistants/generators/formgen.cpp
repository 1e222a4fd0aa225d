/*
 * Holds the form wizard's fixed field table and turns the wizard's options into form markup
 * wrapped in a table. formFields feeds both the starting ticks and BuildFormText. BuildFormText
 * reads the table side by side with the CheckList ticks, both indexed by FormFieldIndex.
 * CheckFormFields is the only check and is meant to run before building.
 */
#include "assistants/generators/formgen.h"

#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

namespace {

FormField textField(const char *entry, bool ticked, const char *label, const char *name)
{
    // All text fields share one input shape: the name "city" gives <input name="city"
    // type="text">.
    return {QString::fromLatin1(entry), ticked, QString::fromLatin1(label),
            QStringLiteral("<input name=\"%1\" type=\"text\">").arg(QLatin1String(name))};
}

// One table row of two cells; each cell's content stands on its td tag's line.
QString formRow(const QString &first, const QString &second)
{
    // Rows are indented four blanks and cells eight, whatever the editor settings. An empty first
    // cell still gets its own td pair.
    const QString cellEnd = QStringLiteral("        </td>") + kCrlf;
    return QStringLiteral("    <tr>") + kCrlf
           + QStringLiteral("        <td>") + first + kCrlf + cellEnd
           + QStringLiteral("        <td>") + second + kCrlf + cellEnd
           + QStringLiteral("    </tr>") + kCrlf;
}

} // namespace

const std::array<FormField, kFormFieldCount> &formFields()
{
    // The entries must follow FormFieldIndex order, because every reader indexes them by it.
    static const std::array<FormField, kFormFieldCount> fields = {
        textField("First Name", true, "First Name:", "first_name"),
        textField("Last Name", true, "Last Name:", "last_name"),
        textField("Email Address", true, "Email:", "email"),
        textField("Street Address", false, "Street:", "street"),
        textField("City", false, "City:", "city"),
        textField("State", false, "State:", "state"),
        textField("Country", false, "Country:", "country"),
        textField("Zip Code", false, "Zip Code:", "zip_code"),
        FormField{QStringLiteral("Comments (Text Area)"), true, QStringLiteral("Comments:"),
                  QStringLiteral("<textarea cols=\"40\" rows=\"4\"></textarea>")},
        FormField{QStringLiteral("Reset Button"), true, QString(),
                  QStringLiteral("<input type=\"reset\" value=\"Reset Form\">")},
        FormField{QStringLiteral("Submit Button"), true, QString(),
                  QStringLiteral("<input type=\"submit\" value=\"Submit Data\">")},
    };
    return fields;
}

FormFieldTicks defaultFormFieldTicks()
{
    // The array starts all false before each field's Ticked state is copied in.
    FormFieldTicks ticks{};
    for (int i = 0; i < kFormFieldCount; ++i)
        ticks[i] = formFields()[i].Ticked;
    return ticks;
}

std::optional<InputProblem> CheckFormFields(const FormWizardOptions &options)
{
    // Only the action is checked; method and encoding may hold any text, even none.
    if (options.EditAction.isEmpty())
        return InputProblem{QStringLiteral("You must type in an action for the form."), kMissingFieldCaption,
                            QStringLiteral("EditAction"), kFormActionPage};
    return std::nullopt;
}

QString BuildFormText(const FormWizardOptions &options, const QString &selection)
{
    const auto &fields = formFields();
    const FormFieldTicks &ticked = options.CheckList;

    QString text;
    // The selection stays above the table and is not placed inside the form.
    if (!selection.isEmpty())
        text += selection + kCrlf;
    text += QStringLiteral("<table>") + kCrlf;
    // Action, encoding and method are inserted as they stand, between double quotes.
    text += QStringLiteral("    <form action=\"") + options.EditAction + QStringLiteral("\" enctype=\"")
            + options.ComboEnc + QStringLiteral("\" method=\"") + options.ComboMethod + QStringLiteral("\">") + kCrlf;
    // Fields from First Name to Comments each get a label row, in index order. An unticked field
    // leaves no row.
    for (int i = FormFirstName; i <= FormComments; ++i) {
        if (ticked[i])
            text += formRow(fields[i].Label, fields[i].Input);
    }
    // The two buttons share one row with an empty first cell, reset before submit, with nothing
    // between them. With neither ticked, no row is written.
    if (ticked[FormResetButton] || ticked[FormSubmitButton]) {
        QString buttons;
        if (ticked[FormResetButton])
            buttons += fields[FormResetButton].Input;
        if (ticked[FormSubmitButton])
            buttons += fields[FormSubmitButton].Input;
        text += formRow(QString(), buttons);
    }
    text += QStringLiteral("    </form>") + kCrlf;
    text += QStringLiteral("</table>") + kCrlf;
    return text;
}

} // namespace qv::assistants

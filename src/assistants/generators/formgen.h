#pragma once
// The form wizard ("Basic Form Wizard") as values and text: the choices of its
// five pages, the one check Finish makes, and the form markup. The form reads
// no layout values: its indentation is fixed and its input elements always
// end with ">".
#include "assistants/generators/inputproblem.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qv::assistants {

// The entries of the check list `CheckList`, in list order.
enum FormFieldIndex {
    FormFirstName,
    FormLastName,
    FormEmailAddress,
    FormStreetAddress,
    FormCity,
    FormState,
    FormCountry,
    FormZipCode,
    FormComments,
    FormResetButton,
    FormSubmitButton,
    kFormFieldCount
};

struct FormField
{
    QString Entry;   // the check list's line
    bool Ticked;     // state when the wizard is built
    QString Label;   // the label cell; empty for the two buttons
    QString Input;   // the element written for the field
};

// The eleven fields, indexed by FormFieldIndex.
const std::array<FormField, kFormFieldCount> &formFields();

using FormFieldTicks = std::array<bool, kFormFieldCount>;
FormFieldTicks defaultFormFieldTicks();

// Entries of the drop-down lists, in list order; the first is selected.
inline const QStringList kFormMethods = {QStringLiteral("get"), QStringLiteral("post")};
inline const QStringList kFormEncodingTypes = {QStringLiteral("application/x-www-form-urlencoded"),
                                               QStringLiteral("multipart/form-data")};

// The wizard's choices with their state when the wizard is built.
struct FormWizardOptions
{
    // Page 1: `CheckList`, one tick per field, indexed by FormFieldIndex.
    FormFieldTicks CheckList = defaultFormFieldTicks();
    // Page 2: "Action:"; required.
    QString EditAction;
    // Page 3: "Method:" (drop-down list).
    QString ComboMethod = kFormMethods.first();
    // Page 4: "Encryption Type:" (drop-down that also takes typed text).
    QString ComboEnc = kFormEncodingTypes.first();

    friend bool operator==(const FormWizardOptions &, const FormWizardOptions &) = default;
};

// Page and control Finish returns to when the action is empty.
inline constexpr int kFormActionPage = 2;

// Finish's check: nothing when the form can be built.
std::optional<InputProblem> CheckFormFields(const FormWizardOptions &options);

// Finish: the form markup with CRLF line breaks; a non-empty selection comes
// first, followed by CRLF. Run CheckFormFields first: an empty action is not
// refused here.
QString BuildFormText(const FormWizardOptions &options, const QString &selection);

} // namespace qv::assistants

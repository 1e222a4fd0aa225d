// Form wizard: choices -> exact markup, and the check Finish makes.
#include "assistants/generators/formgen.h"
#include "wizardtestlines.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// The form line that the default method and encoding give with the action withAction sets. Tests
// that keep those defaults start with it.
const QString kFormStart =
    QStringLiteral("    <form action=\"send.php\" enctype=\"application/x-www-form-urlencoded\" method=\"get\">");

// One table row as the generator writes it: a four-space tr and eight-space cells, each cell's
// text on its opening line and its close on the next. The buttons row passes an empty first cell.
QStringList row(const QString &first, const QString &second)
{
    return {"    <tr>", "        <td>" + first, "        </td>", "        <td>" + second, "        </td>", "    </tr>"};
}

// Everything else is default, so the check list keeps its default ticks.
FormWizardOptions withAction(const QString &action = QStringLiteral("send.php"))
{
    FormWizardOptions o;
    o.EditAction = action;
    return o;
}

// Clears every tick first so that only the listed fields are on. The enum values index CheckList
// directly.
FormWizardOptions ticking(std::initializer_list<FormFieldIndex> fields)
{
    FormWizardOptions o = withAction();
    o.CheckList.fill(false);
    for (FormFieldIndex f : fields)
        o.CheckList[f] = true;
    return o;
}

} // namespace

// Pins the eleven entries and which of them start ticked: the name and email fields, comments, and
// both buttons.
TEST(FormWizard, CheckListHoldsTheElevenFieldsInOrderWithTheirDefaultTicks)
{
    QStringList entries;
    for (const FormField &f : formFields())
        entries << f.Entry;
    EXPECT_EQ(entries, QStringList({"First Name", "Last Name", "Email Address", "Street Address", "City", "State",
                                    "Country", "Zip Code", "Comments (Text Area)", "Reset Button", "Submit Button"}));
    const FormFieldTicks expected = {true, true, true, false, false, false, false, false, true, true, true};
    EXPECT_EQ(FormWizardOptions{}.CheckList, expected);
}

TEST(FormWizard, DefaultsWithAnAction)
{
    QStringList lines = {"<table>", kFormStart};
    lines << row("First Name:", "<input name=\"first_name\" type=\"text\">")
          << row("Last Name:", "<input name=\"last_name\" type=\"text\">")
          << row("Email:", "<input name=\"email\" type=\"text\">")
          << row("Comments:", "<textarea cols=\"40\" rows=\"4\"></textarea>")
          << row("", "<input type=\"reset\" value=\"Reset Form\"><input type=\"submit\" value=\"Submit Data\">")
          << "    </form>" << "</table>";
    // Row labels are shorter than the list entries, so Email Address is written as Email:. Both
    // ticked buttons share one row, with reset before submit.
    EXPECT_EQ(BuildFormText(withAction(), QString()), crlfLines(lines));
}

TEST(FormWizard, NothingTickedGivesOnlyTheStartAndEndLines)
{
    // With nothing ticked, the table and form lines are still written, with nothing between them.
    EXPECT_EQ(BuildFormText(ticking({}), QString()), crlfLines({"<table>", kFormStart, "    </form>", "</table>"}));
}

TEST(FormWizard, FieldsFollowListOrderWhateverOrderTheyWereTicked)
{
    QStringList lines = {"<table>", kFormStart};
    lines << row("Street:", "<input name=\"street\" type=\"text\">")
          << row("City:", "<input name=\"city\" type=\"text\">")
          << row("State:", "<input name=\"state\" type=\"text\">")
          << row("Country:", "<input name=\"country\" type=\"text\">")
          << row("Zip Code:", "<input name=\"zip_code\" type=\"text\">") << "    </form>" << "</table>";
    // The fields are ticked in reverse, but the output still follows the list order: Street, City,
    // State, Country, Zip Code.
    EXPECT_EQ(BuildFormText(ticking({FormZipCode, FormCountry, FormState, FormCity, FormStreetAddress}), QString()),
              crlfLines(lines));
}

TEST(FormWizard, ButtonsRowHoldsOnlyTheTickedButtons)
{
    const struct
    {
        FormFieldIndex button;
        const char *input;
    } cases[] = {
        {FormSubmitButton, "<input type=\"submit\" value=\"Submit Data\">"},
        {FormResetButton, "<input type=\"reset\" value=\"Reset Form\">"},
    };
    // Each button ticked alone still gets the row with an empty first cell.
    for (const auto &c : cases) {
        QStringList lines = {"<table>", kFormStart};
        lines << row("", c.input) << "    </form>" << "</table>";
        EXPECT_EQ(BuildFormText(ticking({c.button}), QString()), crlfLines(lines)) << c.input;
    }
}

TEST(FormWizard, SelectionMethodAndTypedEncodingAreWrittenAsGiven)
{
    FormWizardOptions o = ticking({});
    o.EditAction = QStringLiteral("/cgi-bin/mail.pl?to=%1");
    o.ComboMethod = QStringLiteral("post");
    o.ComboEnc = QStringLiteral("text/plain");
    // The selection comes first, on its own line. The action is written verbatim, so %1 is not
    // substituted, and the method and typed encoding are used as given.
    EXPECT_EQ(BuildFormText(o, QStringLiteral("Hello")),
              crlfLines({"Hello", "<table>",
                         "    <form action=\"/cgi-bin/mail.pl?to=%1\" enctype=\"text/plain\" method=\"post\">",
                         "    </form>", "</table>"}));
}

TEST(FormWizard, EmptyActionReturnsToTheActionPage)
{
    const auto missing = CheckFormFields(FormWizardOptions{});
    ASSERT_TRUE(missing.has_value());
    // An empty action is refused with the focus on EditAction, and 2 is the page the driven wizard
    // test returns to. A single space passes, so only an empty string is refused.
    EXPECT_EQ(*missing, (InputProblem{"You must type in an action for the form.", "Missing Field", "EditAction", 2}));
    EXPECT_FALSE(CheckFormFields(withAction(QStringLiteral(" "))).has_value());
}

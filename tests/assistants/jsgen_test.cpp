// The script generators: function, array, conditional and loop texts, exactly
// as the dialogs' memos show them, and their checks.
#include "assistants/generators/jsgenarray.h"
#include "assistants/generators/jsgencondition.h"
#include "assistants/generators/jsgenfunction.h"
#include "assistants/generators/jsgenloop.h"

#include "textcase.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// Turns the result into std::string so EXPECT_EQ prints readable text when it fails.
std::string s(const QString &text) { return text.toStdString(); }

TEST(JsFunction, Text)
{
    // The function text always has one empty body line between the braces and uses CRLF line ends.
    // An empty parameter list gives "()".
    EXPECT_EQ(s(jsFunctionText({QStringLiteral("add"), QStringLiteral("a, b")})), "function add(a, b){\r\n\r\n}\r\n");
    EXPECT_EQ(s(jsFunctionText({QStringLiteral("f"), QString()})), "function f(){\r\n\r\n}\r\n");
    // Copied as typed: blanks and quotes stay.
    EXPECT_EQ(s(jsFunctionText({QStringLiteral(" g "), QStringLiteral("\"x\"")})), "function  g (\"x\"){\r\n\r\n}\r\n");
}

TEST(JsFunction, NameIsRequired)
{
    // Only the name is required, and the parameters may be empty. The problem carries the message,
    // the title and the field to focus.
    const auto message = checkJsFunction({QString(), QStringLiteral("a")});
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, (InputProblem{QStringLiteral("You must enter at least a name for the function."),
                                      QStringLiteral("Missing Name"),
                                      QStringLiteral("EditName")}));
    EXPECT_FALSE(checkJsFunction({QStringLiteral("f"), QString()}));
}

// Pads the filled rows with empty ones up to the grid size, kJsArrayDefaultRows unless given. Each
// case thus passes a full-size grid with blank rows after the filled ones.
QList<JsArrayRow> rows(std::initializer_list<JsArrayRow> filled, int total = kJsArrayDefaultRows)
{
    QList<JsArrayRow> grid(filled);
    grid.resize(total);
    return grid;
}

using ArrayCase = TextCase<JsArrayOptions>;

class JsArrayText : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(JsArrayText, IsExact)
{
    EXPECT_EQ(s(jsArrayText(GetParam().options)), GetParam().expected);
}

// Shared array name for the cases below.
const QString colours = QStringLiteral("colours");

// The third option field is the row count, and only that many rows are read. For example, count 2
// with rows a, b, c writes only indices 0 and 1. Named arrays skip rows with an empty key and
// quote the value. Indexed arrays write the first column at its row number and skip blank rows, so
// gaps in the grid become gaps in the indices (0, then 2). Names and values are copied without
// escaping.
INSTANTIATE_TEST_SUITE_P(
    Table, JsArrayText,
    ::testing::Values(
        ArrayCase{"NoEntries", {colours, JsArrayKind::Named, 12, rows({})}, "var colours = new Array();\r\n"},
        ArrayCase{"NamedKeysBareValuesQuoted",
                  {colours, JsArrayKind::Named, 12,
                   rows({{QStringLiteral("red"), QStringLiteral("#FF0000")},
                         {QStringLiteral("green"), QStringLiteral("#00FF00")}})},
                  "var colours = new Array();\r\ncolours[red] = \"#FF0000\";\r\ncolours[green] = \"#00FF00\";\r\n"},
        ArrayCase{"NamedRowWithoutKeySkipped",
                  {colours, JsArrayKind::Named, 12,
                   rows({{QString(), QStringLiteral("lost")}, {QStringLiteral("k"), QString()}})},
                  "var colours = new Array();\r\ncolours[k] = \"\";\r\n"},
        ArrayCase{"IndexedKeepsRowNumbers",
                  {colours, JsArrayKind::Indexed, 12,
                   rows({{QStringLiteral("a"), QStringLiteral("ignored")}, {}, {QStringLiteral("c"), {}}})},
                  "var colours = new Array();\r\ncolours[0] = \"a\";\r\ncolours[2] = \"c\";\r\n"},
        ArrayCase{"QuoteInValueCopiedUnchanged",
                  {colours, JsArrayKind::Named, 12, rows({{QStringLiteral("q"), QStringLiteral("say \"hi\"")}})},
                  "var colours = new Array();\r\ncolours[q] = \"say \"hi\"\";\r\n"},
        ArrayCase{"RowsBeyondTheCountAreNotWritten",
                  {colours, JsArrayKind::Indexed, 2,
                   rows({{QStringLiteral("a"), {}}, {QStringLiteral("b"), {}}, {QStringLiteral("c"), {}}})},
                  "var colours = new Array();\r\ncolours[0] = \"a\";\r\ncolours[1] = \"b\";\r\n"},
        ArrayCase{"EmptyName", {QString(), JsArrayKind::Named, 12, rows({{QStringLiteral("k"), QStringLiteral("v")}})},
                  "var  = new Array();\r\n[k] = \"v\";\r\n"}),
    TextCaseName());

TEST(JsArray, NameIsRequired)
{
    // A default JsArrayOptions has an empty name, so it is refused. As the EmptyName case shows,
    // jsArrayText still writes text for such options.
    const JsArrayOptions untouched;
    const auto message = checkJsArray(untouched);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, (InputProblem{QStringLiteral("You must enter at least a name for the array."),
                                      QStringLiteral("Missing Name"),
                                      QStringLiteral("EditName")}));
    JsArrayOptions named;
    named.EditName = QStringLiteral("a");
    EXPECT_FALSE(checkJsArray(named));
    // With no rows filled, only the declaration line is written.
    EXPECT_EQ(s(jsArrayText(named)), "var a = new Array();\r\n");
}

TEST(JsArray, GridLayoutFollowsTheKind)
{
    // Named arrays get two columns 160 wide, with "Name:" as the label and the value label shown.
    // Indexed arrays get one column 340 wide, labelled "Value:", with the value label hidden.
    const JsArrayGridLayout named = jsArrayGridLayout(JsArrayKind::Named);
    EXPECT_EQ(named.Columns, 2);
    EXPECT_EQ(named.ColumnWidth, 160);
    EXPECT_EQ(named.LName, QStringLiteral("Name:"));
    EXPECT_TRUE(named.LValueVisible);
    const JsArrayGridLayout indexed = jsArrayGridLayout(JsArrayKind::Indexed);
    EXPECT_EQ(indexed.Columns, 1);
    EXPECT_EQ(indexed.ColumnWidth, 340);
    EXPECT_EQ(indexed.LName, QStringLiteral("Value:"));
    EXPECT_FALSE(indexed.LValueVisible);
}

// Variable x, condition a and value 5 are fixed, so only the form, operator index and indent vary.
// The indent defaults to six spaces.
JsConditionOptions condition(JsConditionForm form, int op, const char *indent = "      ")
{
    JsConditionOptions o;
    o.Form = form;
    o.ComboType = op;
    o.EditVar = QStringLiteral("x");
    o.EditCond = QStringLiteral("a");
    o.EditEval = QStringLiteral("5");
    o.IndentText = QString::fromLatin1(indent);
    return o;
}

using ConditionCase = TextCase<JsConditionOptions>;

class JsConditionText : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(JsConditionText, IsExact)
{
    // Index 0 writes the condition bare and index 1 prefixes "!". Higher indices put the operator
    // between condition and value with no blanks. The indent leads each line of the if and
    // if...else forms, while the expression form ignores it and declares the variable instead.
    // With index 0, the if...else form starts its first line with a tab in place of the indent,
    // even when the indent is empty.
    EXPECT_EQ(s(jsConditionText(GetParam().options)), GetParam().expected);
}

// Operators by index: 0 "true", 1 "false", 4 ">", 7 "<=".
INSTANTIATE_TEST_SUITE_P(
    Table, JsConditionText,
    ::testing::Values(
        ConditionCase{"IfTrue", condition(JsConditionForm::If, 0),
                      "      if(a){\r\n      true statements;\r\n      }\r\n"},
        ConditionCase{"IfFalse", condition(JsConditionForm::If, 1),
                      "      if(!a){\r\n      true statements;\r\n      }\r\n"},
        ConditionCase{"IfComparison", condition(JsConditionForm::If, 4),
                      "      if(a>5){\r\n      true statements;\r\n      }\r\n"},
        ConditionCase{"IfElseTrueBeginsWithTab", condition(JsConditionForm::IfElse, 0),
                      "\tif(a){\r\n      true statements;\r\n      }else{\r\n      false statements;\r\n      }\r\n"},
        ConditionCase{"IfElseFalse", condition(JsConditionForm::IfElse, 1),
                      "      if(!a){\r\n      true statements;\r\n      }else{\r\n      false statements;\r\n      }\r\n"},
        ConditionCase{"IfElseComparison", condition(JsConditionForm::IfElse, 7),
                      "      if(a<=5){\r\n      true statements;\r\n      }else{\r\n      false statements;\r\n      }\r\n"},
        ConditionCase{"IfElseTrueWithoutIndent", condition(JsConditionForm::IfElse, 0, ""),
                      "\tif(a){\r\ntrue statements;\r\n}else{\r\nfalse statements;\r\n}\r\n"},
        ConditionCase{"ExpressionTrue", condition(JsConditionForm::Expression, 0),
                      "var x = (a) ? true statements : false statements;\r\n"},
        ConditionCase{"ExpressionFalse", condition(JsConditionForm::Expression, 1),
                      "var x = (!a) ? true statements : false statements;\r\n"},
        ConditionCase{"ExpressionComparison", condition(JsConditionForm::Expression, 4),
                      "var x = (a>5) ? true statements : false statements;\r\n"}),
    TextCaseName());

TEST(JsCondition, EveryComparisonStandsWithoutBlanks)
{
    const QStringList &ops = jsConditionOperators();
    ASSERT_EQ(ops, (QStringList{"true", "false", "==", "!=", ">", "<", ">=", "<="}));
    // Indices 0 and 1 are the true and false tests. The loop starts at 2 so that only the
    // comparison operators are checked against the "a<op>5" layout.
    for (int i = 2; i < ops.size(); ++i) {
        const QString expected = QStringLiteral("if(a") + ops.at(i) + QStringLiteral("5){\r\n");
        // Streaming the operator adds the failing operator's text to the gtest message.
        EXPECT_TRUE(jsConditionText(condition(JsConditionForm::If, i, "")).startsWith(expected)) << s(ops.at(i));
    }
}

TEST(JsCondition, Enabling)
{
    const JsConditionEnabled start; // all three disabled when built
    JsConditionOptions o;
    // Default options from the all-off start give all three flags off.
    EXPECT_EQ(jsConditionEnabled(o, start), (JsConditionEnabled{false, false, false}));
    o.ComboType = 2;
    // Index 2 is the first comparison operator, and it turns on only the third flag.
    EXPECT_EQ(jsConditionEnabled(o, start), (JsConditionEnabled{false, false, true}));
    o.ComboType = 1;
    o.Form = JsConditionForm::Expression;
    const JsConditionEnabled expression = jsConditionEnabled(o, start);
    // The expression form with the plain false test turns on the first two flags and leaves the
    // third off.
    EXPECT_EQ(expression, (JsConditionEnabled{true, true, false}));
    // "if...else" keeps the variable field as it was, even enabled.
    o.Form = JsConditionForm::IfElse;
    EXPECT_EQ(jsConditionEnabled(o, expression), (JsConditionEnabled{true, true, false}));
    // From the all-off start, if...else turns on only the second flag. The first flag therefore
    // comes from the state passed in, not from the options.
    EXPECT_EQ(jsConditionEnabled(o, start), (JsConditionEnabled{false, true, false}));
    o.Form = JsConditionForm::If;
    // The plain if form clears the first two flags even when the state passed in had them on.
    EXPECT_EQ(jsConditionEnabled(o, expression), (JsConditionEnabled{false, false, false}));
}

// Counter index 0 is increment and 1 is decrement, matching the order of jsLoopCounters. The
// variable, start value and condition are fixed at i, 0 and i<10.
JsLoopOptions loop(JsLoopForm form, int counter)
{
    JsLoopOptions o;
    o.Form = form;
    o.ComboType = counter;
    o.EditVar = QStringLiteral("i");
    o.EditInit = QStringLiteral("0");
    o.EditCond = QStringLiteral("i<10");
    return o;
}

using LoopCase = TextCase<JsLoopOptions>;

class JsLoopText : public ::testing::TestWithParam<LoopCase> {};

TEST_P(JsLoopText, IsExact)
{
    // The for form puts the start value, condition and step in its header. The while and
    // do...while forms declare the variable on its own line first and put the step after the body.
    // do...while writes its condition after the closing brace. A default JsLoopOptions writes a
    // for loop with "++" and empty fields, so For and increment are the defaults.
    EXPECT_EQ(s(jsLoopText(GetParam().options)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsLoopText,
    ::testing::Values(
        LoopCase{"ForIncrement", loop(JsLoopForm::For, 0),
                 "for(var i = 0; i<10; i++){\r\n\r\ncode statements;\r\n\r\n}\r\n"},
        LoopCase{"ForDecrement", loop(JsLoopForm::For, 1),
                 "for(var i = 0; i<10; i--){\r\n\r\ncode statements;\r\n\r\n}\r\n"},
        LoopCase{"WhileIncrement", loop(JsLoopForm::While, 0),
                 "var i = 0;\r\nwhile(i<10){\r\n\r\ncode statements;\r\n\r\ni++;\r\n}\r\n"},
        LoopCase{"WhileDecrement", loop(JsLoopForm::While, 1),
                 "var i = 0;\r\nwhile(i<10){\r\n\r\ncode statements;\r\n\r\ni--;\r\n}\r\n"},
        LoopCase{"DoWhileIncrement", loop(JsLoopForm::DoWhile, 0),
                 "var i = 0;\r\ndo{\r\n\r\ncode statements;\r\n\r\ni++;\r\n}while(i<10);\r\n"},
        LoopCase{"DoWhileDecrement", loop(JsLoopForm::DoWhile, 1),
                 "var i = 0;\r\ndo{\r\n\r\ncode statements;\r\n\r\ni--;\r\n}while(i<10);\r\n"},
        LoopCase{"EmptyInputsStayEmpty", JsLoopOptions{},
                 "for(var  = ; ; ++){\r\n\r\ncode statements;\r\n\r\n}\r\n"}),
    TextCaseName());

TEST(JsLoop, CounterItems)
{
    // The counter index in the loop options is the position in this list.
    EXPECT_EQ(jsLoopCounters(), (QStringList{"increment", "decrement"}));
}

} // namespace

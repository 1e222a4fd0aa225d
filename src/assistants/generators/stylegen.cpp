#include "assistants/generators/stylegen.h"

#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

namespace {

// Page indices in the order the declarations are written.
constexpr std::array<int, kStylePageCount> kDeclarationOrder{5, 0, 3, 4, 6, 7, 1, 2};

} // namespace

const QStringList &styleOutputItems()
{
    static const QStringList items{QStringLiteral("Inline"), QStringLiteral("Declaration"), QStringLiteral("Style Tag")};
    return items;
}

const std::array<StylePage, kStylePageCount> &stylePages()
{
    static const std::array<StylePage, kStylePageCount> pages{{
        {0, "Borders/Colors", "GridColor", "colors", &StyleOptions::GridColor},
        {1, "Positioning", "GridPos", "positioning", &StyleOptions::GridPos},
        {2, "Margins/Padding", "GridSpace", "spacing", &StyleOptions::GridSpace},
        {3, "Content/Scollbars", "GridContent", "dynamic", &StyleOptions::GridContent},
        {4, "Fonts/Text", "GridFont", "fonts", &StyleOptions::GridFont},
        {5, "Aural", "GridAural", "aural", &StyleOptions::GridAural},
        {6, "International", "GridInt", "international", &StyleOptions::GridInt},
        {7, "Lists/Tables", "GridLists", "lists", &StyleOptions::GridLists},
    }};
    return pages;
}

QString styleDeclarations(const StyleOptions &options)
{
    QString text;
    for (const int page : kDeclarationOrder) {
        // Grid is a pointer to member, so options.*Grid picks the matching QList of this
        // StyleOptions.
        for (const StyleRow &row : options.*(stylePages()[page].Grid)) {
            if (!row.Value.isEmpty())
                text += row.Name + QLatin1Char(':') + row.Value + QLatin1Char(';');
        }
    }
    return text;
}

QString styleSelectorText(const StyleOptions &options)
{
    QString text;
    if (options.ComboTags.size() > 2)
        text = options.ComboTags.mid(1, options.ComboTags.size() - 2);
    if (!options.EditClass.isEmpty())
        text += QLatin1Char('.') + options.EditClass;
    if (!options.EditID.isEmpty())
        text += QLatin1Char('#') + options.EditID;
    return text;
}

QString styleText(const StyleOptions &options)
{
    const QString declarations = styleDeclarations(options);
    if (options.ComboOutput == StyleOutputMode::Inline)
        return declarations;
    const QString block = styleSelectorText(options) + QStringLiteral("{ ") + declarations + QStringLiteral(" }");
    if (options.ComboOutput == StyleOutputMode::Declaration)
        return block;
    return QStringLiteral("<style>") + kCrlf + block + kCrlf + QStringLiteral("</style>");
}

std::optional<InputProblem> checkStyleSelector(const StyleOptions &options)
{
    // Inline never needs a selector; for the other two forms, any non-empty element, class or ID
    // field is enough.
    if (options.ComboOutput == StyleOutputMode::Inline || !options.ComboTags.isEmpty()
        || !options.EditClass.isEmpty() || !options.EditID.isEmpty())
        return std::nullopt;
    const QString text = options.ComboOutput == StyleOutputMode::Declaration
                             ? QStringLiteral("You must select a tag identifier, enter a class name or an ID for "
                                              "declaration output.")
                             : QStringLiteral("You must select a tag identifier, enter a class name or an ID for the "
                                              "declaration within the style tag.");
    return InputProblem{text, QStringLiteral("Syntax Error"), QStringLiteral("EditClass")};
}

bool styleSelectorFieldsEnabled(StyleOutputMode mode)
{
    return mode != StyleOutputMode::Inline;
}

StyleOutputMode styleOutputFromStored(int stored)
{
    // Example: stored 2 reads as StyleTag, while 3 or -1 fall back to Inline.
    return stored >= 0 && stored < styleOutputItems().size() ? StyleOutputMode(stored) : StyleOutputMode::Inline;
}

int styleTabFromStored(int stored)
{
    return stored >= 0 && stored < kStylePageCount ? stored : 0;
}

} // namespace qv::assistants

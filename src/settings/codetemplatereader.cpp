// Reading the text form of a streamed component: a lexer over the decoded
// text and a reader that takes the holder's collection P and skips the rest.
#include "settings/codetemplatefile.h"

#include "platform/textcodec.h"

#include <cctype>

namespace qv {

namespace {

// Objects, lists and collections inside one another: far deeper than any
// real file, shallow enough for the stack.
constexpr int kMaxNesting = 200;

// Increments a depth counter it shares with every other Nesting object, and decrements it in its
// destructor, so the count is right on every return path. The check comes after the increment, so
// nesting level 201 fails.
class Nesting
{
public:
    explicit Nesting(int &depth) : m_depth(depth) { ++m_depth; }
    ~Nesting() { --m_depth; }
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;
    bool tooDeep() const { return m_depth > kMaxNesting; }

private:
    int &m_depth;
};

enum class TokenKind { End, Symbol, Identifier, String, Number };

struct Token
{
    TokenKind Kind = TokenKind::End;
    QString Text; // a string's value, an identifier, a number's text, a symbol
    // The line where the token starts, used in error messages.
    int Line = 1;
};

// Turns the decoded text into tokens and counts lines. Strings come out with their quotes removed
// and their codes resolved, so the reader sees only a string's value.
class Lexer
{
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    // The next token; false with error set for text that is no token.
    bool next(Token &token, QString &error)
    {
        // The token is reset each time, so an End token has empty text and the current line.
        skipBlanks();
        token = Token();
        token.Line = m_line;
        if (m_pos >= m_text.size())
            return true;
        const QChar c = m_text.at(m_pos);
        // A string may start with '#' as well as with a quote, since a value may begin with a
        // character code.
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            token.Kind = TokenKind::String;
            return readString(token.Text, error);
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            token.Kind = TokenKind::Identifier;
            const qsizetype start = m_pos;
            // Dots stay inside identifiers, so a dotted property name such as Code.Strings is one
            // token.
            while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')
                                             || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            token.Text = m_text.mid(start, m_pos - start);
            return true;
        }
        // A sign starts a number only when a digit follows it. Otherwise '+' is a symbol, which is
        // how the '+' between string pieces arrives.
        if (c.isDigit() || c == QLatin1Char('$') || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && nextIsDigit())) {
            token.Kind = TokenKind::Number;
            const qsizetype start = m_pos++;
            // After the first character, letters, digits and dots continue the number, and a sign
            // continues it only right after e or E; for example, 1.5E-3 is one token.
            while (m_pos < m_text.size()
                   && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('.')
                       || ((m_text.at(m_pos) == QLatin1Char('-') || m_text.at(m_pos) == QLatin1Char('+'))
                           && m_text.at(m_pos - 1).toLower() == QLatin1Char('e'))))
                ++m_pos;
            token.Text = m_text.mid(start, m_pos - start);
            return true;
        }
        // Any other character is a one-character symbol, including characters the reader never
        // accepts; the reader reports those.
        token.Kind = TokenKind::Symbol;
        token.Text = c;
        ++m_pos;
        return true;
    }

    // The hex digits of binary data up to "}" (the "{" already read).
    bool skipBinary(QString &error)
    {
        // The reader calls this while '{' is its current token, so the lexer stands just after it.
        // Blanks and line breaks between the digits are allowed, and lines are counted.
        while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('}')) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('\n'))
                ++m_line;
            else if (!c.isSpace() && !isxdigit(c.toLatin1())) {
                error = QStringLiteral("binary data holds '%1'").arg(c);
                return false;
            }
        }
        if (m_pos >= m_text.size()) {
            error = QStringLiteral("binary data is not closed");
            return false;
        }
        // Steps past "}"; the next advance then fetches the token after it.
        ++m_pos;
        return true;
    }

    int line() const { return m_line; }

private:
    bool nextIsDigit() const { return m_pos + 1 < m_text.size() && m_text.at(m_pos + 1).isDigit(); }

    void skipBlanks()
    {
        while (m_pos < m_text.size()) {
            // Line breaks are counted here, and U+FEFF is passed over like a blank wherever it
            // stands between tokens.
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('\n'))
                ++m_line;
            else if (!c.isSpace() && c != QChar(0xFEFF))
                break;
            ++m_pos;
        }
    }

    // Quoted runs and "#n" codes that follow one another without a gap.
    bool readString(QString &value, QString &error)
    {
        // Pieces that touch each other form one string, and any other character ends it. So
        // 'ab'#13#10'cd' is one token, while a blank between pieces ends the string.
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('\'')) {
                ++m_pos;
                for (;;) {
                    // A quoted run may not cross a line break; longer values continue with '+' on
                    // the next line instead.
                    if (m_pos >= m_text.size() || m_text.at(m_pos) == QLatin1Char('\n')) {
                        error = QStringLiteral("a string is not closed");
                        return false;
                    }
                    const QChar q = m_text.at(m_pos++);
                    if (q != QLatin1Char('\'')) {
                        value += q;
                    } else if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                        value += q; // a doubled apostrophe
                        ++m_pos;
                    } else {
                        // A single apostrophe closes the run, and the outer loop then looks for
                        // another quote or '#'.
                        break;
                    }
                }
            } else if (c == QLatin1Char('#')) {
                ++m_pos;
                int base = 10;
                if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('$')) {
                    base = 16;
                    ++m_pos;
                }
                const qsizetype start = m_pos;
                // Decimal unless '$' follows '#'; for example, #65 and #$41 give the same
                // character.
                while (m_pos < m_text.size() && (base == 16 ? isxdigit(m_text.at(m_pos).toLatin1()) : m_text.at(m_pos).isDigit()))
                    ++m_pos;
                bool ok = false;
                const uint code = m_text.mid(start, m_pos - start).toUInt(&ok, base);
                // A '#' with no digits fails toUInt. Values above the last code point or in the
                // surrogate range name no character and are refused.
                if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                    error = QStringLiteral("'#' is not followed by a character code");
                    return false;
                }
                // Not through a UCS-4 decoder, which drops U+FEFF as a byte order mark.
                value += QStringView(QChar::fromUcs4(char32_t(code)));
            } else {
                break;
            }
        }
        return true;
    }

    // m_pos indexes UTF-16 units in this copy of the text.
    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// The text form as a holder with its collection P.
class Reader
{
public:
    explicit Reader(const QString &text) : m_lexer(text) {}

    bool read(CodeTemplates &templates)
    {
        // Every parse step expects m_token to be its first token, and leaves m_token at the token
        // after what it consumed.
        if (!advance())
            return false;
        // Only the keyword is checked here; readObject reads past it.
        if (!isIdentifier("object") && !isIdentifier("inherited") && !isIdentifier("inline"))
            return fail(QStringLiteral("'object' expected"));
        if (!readObject(&templates, true))
            return false;
        // Anything after the outer "end" fails, so a text holding two objects is refused.
        if (m_token.Kind != TokenKind::End)
            return fail(QStringLiteral("text after the end of the object"));
        return true;
    }

    QString error() const { return m_error; }

private:
    bool advance()
    {
        QString error;
        if (!m_lexer.next(m_token, error))
            return fail(error);
        return true;
    }

    bool fail(const QString &message)
    {
        // Only the first message is kept, so an error found deep inside is not replaced as its
        // callers return false in turn.
        if (m_error.isEmpty())
            m_error = QStringLiteral("line %1: %2").arg(m_token.Kind == TokenKind::End ? m_lexer.line() : m_token.Line).arg(message);
        return false;
    }

    bool isIdentifier(const char *word) const
    {
        // Keywords and property names compare without regard to case, so OBJECT and End are
        // accepted.
        return m_token.Kind == TokenKind::Identifier && m_token.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char symbol) const { return m_token.Kind == TokenKind::Symbol && m_token.Text == QLatin1Char(symbol); }

    bool expectSymbol(char symbol)
    {
        if (!isSymbol(symbol))
            return fail(QStringLiteral("'%1' expected").arg(QLatin1Char(symbol)));
        return advance();
    }

    bool expectIdentifier(const QString &message)
    {
        if (m_token.Kind != TokenKind::Identifier)
            return fail(message);
        return advance();
    }

    // The "[n]" that may follow an object's class or "item".
    bool skipIndex()
    {
        if (!isSymbol('['))
            return true;
        // The index must be a number token; its value is not kept.
        if (!advance() || m_token.Kind != TokenKind::Number)
            return fail(QStringLiteral("an index expected"));
        return advance() && expectSymbol(']');
    }

    // At "object": the header, the properties and inner objects, "end".
    // Only the outermost object's P is the template collection.
    bool readObject(CodeTemplates *templates, bool outermost)
    {
        const Nesting nesting(m_depth);
        if (nesting.tooDeep())
            return fail(QStringLiteral("values nested too deeply"));
        // The first advance steps past the keyword. Then comes a class name, or an object name, a
        // colon and the class name.
        if (!advance() || !expectIdentifier(QStringLiteral("a class name expected")))
            return false;
        if (isSymbol(':') && (!advance() || !expectIdentifier(QStringLiteral("a class name expected"))))
            return false;
        if (!skipIndex())
            return false;
        // Properties and inner objects may come in any order until "end".
        while (!isIdentifier("end")) {
            if (m_token.Kind == TokenKind::End)
                return fail(QStringLiteral("'end' expected"));
            if (isIdentifier("object") || isIdentifier("inherited") || isIdentifier("inline")) {
                // Inner objects get no target and are not outermost, so a P inside them is skipped
                // like any other value.
                if (!readObject(nullptr, false))
                    return false;
                continue;
            }
            if (m_token.Kind != TokenKind::Identifier)
                return fail(QStringLiteral("a property name expected"));
            const QString name = m_token.Text;
            if (!advance() || !expectSymbol('='))
                return false;
            // P becomes the collection only in the outermost object and only when its value starts
            // with "<". A P of any other kind is skipped, and the caller's list stays as it was.
            if (outermost && name.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 && isSymbol('<')) {
                if (!readCollection(templates))
                    return false;
            } else if (!skipValue()) {
                return false;
            }
        }
        // Consumes "end".
        return advance();
    }

    // At "<": items up to ">".
    bool readCollection(CodeTemplates *templates)
    {
        const Nesting nesting(m_depth);
        if (nesting.tooDeep())
            return fail(QStringLiteral("values nested too deeply"));
        if (!advance())
            return false;
        // Items collect in a local list that replaces *templates only after the whole collection
        // is read. A failure therefore leaves it untouched, and with two collection values for P
        // the later one wins.
        CodeTemplates read;
        while (!isSymbol('>')) {
            if (!isIdentifier("item"))
                return fail(QStringLiteral("'item' or '>' expected"));
            if (!advance() || !skipIndex())
                return false;
            CodeTemplate item;
            while (!isIdentifier("end")) {
                if (m_token.Kind != TokenKind::Identifier)
                    return fail(QStringLiteral("a property name or 'end' expected"));
                const QString name = m_token.Text;
                if (!advance() || !expectSymbol('='))
                    return false;
                // Unknown item properties are skipped, so items with extra properties still load.
                if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
                    if (!readStringValue(item.Name))
                        return false;
                } else if (name.compare(QLatin1String("Desc"), Qt::CaseInsensitive) == 0) {
                    if (!readStringValue(item.Desc))
                        return false;
                } else if (name.compare(QLatin1String("Code.Strings"), Qt::CaseInsensitive) == 0) {
                    if (!readStringList(item.Code))
                        return false;
                } else if (!skipValue()) {
                    return false;
                }
            }
            if (!advance())
                return false;
            read.append(item);
        }
        // templates is null when the collection is only being skipped.
        if (templates)
            *templates = read;
        return advance();
    }

    // A string, its pieces joined by "+".
    bool readStringValue(QString &value)
    {
        // The pieces may be joined with '+' across lines: 'abc' + on one line and 'def' on the
        // next read as abcdef, which undoes writeString's cuts.
        if (m_token.Kind != TokenKind::String)
            return fail(QStringLiteral("a string expected"));
        value = m_token.Text;
        if (!advance())
            return false;
        while (isSymbol('+')) {
            if (!advance())
                return false;
            if (m_token.Kind != TokenKind::String)
                return fail(QStringLiteral("a string expected after '+'"));
            value += m_token.Text;
            if (!advance())
                return false;
        }
        return true;
    }

    bool readStringList(QStringList &lines)
    {
        if (!expectSymbol('('))
            return false;
        // Clearing first means a repeated Code.Strings replaces the earlier lines instead of
        // adding to them; "()" gives no lines.
        lines.clear();
        while (!isSymbol(')')) {
            QString line;
            if (!readStringValue(line))
                return false;
            lines.append(line);
        }
        return advance();
    }

    // Any other value: numbers, identifiers, strings, sets, lists, binary
    // data, collections.
    bool skipValue()
    {
        // Nested lists come back here recursively, so the depth check keeps deep "(((" from
        // running the stack out.
        const Nesting nesting(m_depth);
        if (nesting.tooDeep())
            return fail(QStringLiteral("values nested too deeply"));
        switch (m_token.Kind) {
        case TokenKind::String: {
            QString ignored;
            return readStringValue(ignored);
        }
        case TokenKind::Number:
        case TokenKind::Identifier:
            return advance();
        case TokenKind::End:
            return fail(QStringLiteral("a value expected"));
        case TokenKind::Symbol:
            break;
        }
        if (isSymbol('[')) {
            if (!advance())
                return false;
            while (!isSymbol(']')) {
                // Set elements may be identifiers, numbers and commas in any order; nothing more
                // is checked.
                if (m_token.Kind != TokenKind::Identifier && m_token.Kind != TokenKind::Number && !isSymbol(','))
                    return fail(QStringLiteral("']' expected"));
                if (!advance())
                    return false;
            }
            return advance();
        }
        if (isSymbol('(')) {
            if (!advance())
                return false;
            while (!isSymbol(')'))
                if (!skipValue())
                    return false;
            return advance();
        }
        if (isSymbol('{')) {
            QString error;
            // The current token is '{' and the lexer stands right after it, so the hex digits are
            // read raw up to "}" before the next token is fetched.
            if (!m_lexer.skipBinary(error))
                return fail(error);
            return advance();
        }
        // A collection found anywhere else is checked for syntax and dropped, as it has no target.
        if (isSymbol('<'))
            return readCollection(nullptr);
        return fail(QStringLiteral("a value expected"));
    }

    Lexer m_lexer;
    Token m_token;
    QString m_error;
    int m_depth = 0;
};

} // namespace

bool readCodeTemplates(const QByteArray &bytes, CodeTemplates &templates, QString *error)
{
    Reader reader(decodeText(bytes).text);
    // Reads into a local list, so templates changes only on success.
    CodeTemplates read;
    if (!reader.read(read)) {
        if (error)
            *error = reader.error();
        return false;
    }
    templates = read;
    return true;
}

} // namespace qv

#pragma once
// The lines a search reads: a tiny interface, so that the search core works
// on an editor's document, on a plain string or on anything else alike.
#include <QString>
#include <QStringView>
#include <vector>

namespace qv {

class TEasyEditSource;

class TSearchLines
{
public:
    virtual ~TSearchLines() = default;
    virtual int LineCount() const = 0;
    // Line index (0 <= index < LineCount()) without its line break. The view
    // stays valid until the next call of Line.
    virtual QStringView Line(int index) const = 0;
};

// Lines of one text that uses "\n" line breaks (the text is shared, not
// copied).
class TStringLines : public TSearchLines
{
public:
    explicit TStringLines(const QString &text);
    int LineCount() const override { return static_cast<int>(m_starts.size()); }
    QStringView Line(int index) const override;

private:
    QString m_text;
    std::vector<qsizetype> m_starts;
};

// Lines of a text source, read one at a time through the source's own calls.
class TSourceLines : public TSearchLines
{
public:
    explicit TSourceLines(const TEasyEditSource &source) : m_source(source) {}
    int LineCount() const override;
    QStringView Line(int index) const override;

private:
    const TEasyEditSource &m_source;
    mutable QString m_text;
};

} // namespace qv

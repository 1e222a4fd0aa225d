// The one-pass walk of TEasyRegExpr: anchored matches of patterns that never
// need a shorter repetition.
//
// The walk (easyregwalk.cpp) goes back to shorter repetitions of a unit when
// what follows fails. For most patterns, all but one of the rule scripts',
// that can never help: nothing the unit's element takes can also begin what
// follows it, so a shorter run leaves one of the unit's characters in front
// of a step that fails on it ("$" fails before the end of the text, and the
// end element accepts anywhere). Such a pattern is matched in one greedy pass
// over a list of steps, each with a table of the 8-bit characters it takes,
// and gives exactly the walk's answer. The walk's own rules kept here:
// - an element may consume at the end of the text once, without moving;
// - a unit takes nothing at the end of the text ("+" fails, "*" is skipped);
// - a unit before "|" that matches, and moves, ends the whole match right
//   after itself; otherwise the walk goes on after the "|";
// - the element right after a unit is tested as a plain element, even where
//   a unit starts: such patterns are left to the walk.
#include "easyregexpr.h"

#include <algorithm>
#include <cstring>

#include "textcompare.h"

namespace qv::highlight {

namespace {

template <class Step>
void fillAccept(const TEasyRegState &s, bool caseSensitive, Step &step)
{
    for (unsigned c = 0; c < 256; ++c) {
        const unsigned u = caseSensitive ? c : upCase(static_cast<unsigned char>(c));
        const bool takes = s.Kind == TEasyRegKind::Char  ? u == s.Ch
                           : s.Kind == TEasyRegKind::Set ? s.InSet(u) != s.SetNegated
                                                         : true;
        if (takes)
            step.Accept[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
}

bool zeroWidthMark(TEasyRegKind kind)
{
    return kind == TEasyRegKind::GroupOpen || kind == TEasyRegKind::GroupClose || kind == TEasyRegKind::EscapeMark;
}

} // namespace

void TEasyRegExpr::PrepareDirect()
{
    FDirect.clear();
    FIsDirect = false;
    // Its steps read every element as plain: no "!" at all.
    if (std::any_of(FStates.begin(), FStates.end(), [](const TEasyRegState &s) { return s.Negated; }))
        return;
    const int count = static_cast<int>(FStates.size());
    bool consumes = false; // a step before this one may consume
    for (int i = 0; i < count;) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
        if (s.Link != -1) {
            if (!AddDirectUnit(i)) {
                FDirect.clear();
                return;
            }
            consumes = true;
            i = s.Link + 2;
            continue;
        }
        DirectStep step;
        switch (s.Kind) {
        case TEasyRegKind::Char:
        case TEasyRegKind::Any:
        case TEasyRegKind::Set:
            if (s.Kind == TEasyRegKind::Char && s.Ch == 0) {
                step.How = DirectStep::End; // the walk accepts here, whatever follows
                i = count;
                break;
            }
            step.How = DirectStep::Elem;
            fillAccept(s, FCaseSensitive, step);
            consumes = true;
            break;
        case TEasyRegKind::LineStart:
            if (consumes) {
                FDirect.clear(); // "^" after something that may be empty: left to the walk
                return;
            }
            step.How = DirectStep::LineStart;
            break;
        case TEasyRegKind::LineEnd:
            step.How = DirectStep::LineEnd;
            break;
        default:
            if (!zeroWidthMark(s.Kind)) {
                FDirect.clear();
                return;
            }
            ++i;
            continue;
        }
        FDirect.push_back(step);
        ++i;
    }
    FIsDirect = DirectIsGreedy();
    if (!FIsDirect)
        FDirect.clear();
    FDirectShape = DirectShapeOf(FDirect);
}

TEasyRegExpr::RunShape TEasyRegExpr::AnchoredRunShape() const
{
    RunShape shape;
    if (!FIsDirect || !FFastPaths || FIsLiteral || FDirectShape == DirectShape::Steps)
        return shape;
    const DirectStep *step = FDirect.data();
    if (FDirectShape == DirectShape::ElementRun)
        shape.First = (step++)->Accept;
    shape.Run = step->Accept;
    shape.OneOrMore = step->How == DirectStep::Plus;
    return shape;
}

TEasyRegExpr::DirectShape TEasyRegExpr::DirectShapeOf(const std::vector<DirectStep> &steps)
{
    const auto run = [](const DirectStep &s) { return s.How == DirectStep::Star || s.How == DirectStep::Plus; };
    if (steps.size() == 2 && run(steps[0]) && steps[1].How == DirectStep::End)
        return DirectShape::Run;
    if (steps.size() == 3 && steps[0].How == DirectStep::Elem && run(steps[1]) && steps[2].How == DirectStep::End)
        return DirectShape::ElementRun;
    return DirectShape::Steps;
}

// A unit met by the top-level walk: "*" or "+" of one plain element, or a
// unit before "|".
bool TEasyRegExpr::AddDirectUnit(int first)
{
    const TEasyRegState &s = FStates[static_cast<std::size_t>(first)];
    // A unit that starts right after this one is not seen as a unit: its
    // first element is tested as a plain one. When that is the opening of
    // its group, the same unit starts one element later, unless a unit
    // nested in the group starts there instead.
    const std::size_t after = static_cast<std::size_t>(s.Link) + 2;
    if (after < FStates.size() && FStates[after].Link != -1
        && (FStates[after].Kind != TEasyRegKind::GroupOpen || FStates[after + 1].Link != FStates[after].Link))
        return false;
    const TEasyRegKind op = FOpOf[static_cast<std::size_t>(first)];
    if (op == TEasyRegKind::Alternative) {
        const std::size_t at = FDirect.size();
        DirectStep alt;
        alt.How = DirectStep::Alt;
        FDirect.push_back(alt);
        if (!AddDirectAlternative(first, s.Link))
            return false;
        FDirect[at].Count = static_cast<int>(FDirect.size() - at - 1);
        return true;
    }
    if (s.SimpleElem < 0)
        return false;
    FDirect.push_back(RunStep(first));
    return true;
}

// The step of a unit of one plain element repeated by "*" or "+".
TEasyRegExpr::DirectStep TEasyRegExpr::RunStep(int unit) const
{
    DirectStep step;
    step.How = FOpOf[static_cast<std::size_t>(unit)] == TEasyRegKind::ZeroOrMore ? DirectStep::Star : DirectStep::Plus;
    step.Unit = unit;
    const int element = FStates[static_cast<std::size_t>(unit)].SimpleElem;
    fillAccept(FStates[static_cast<std::size_t>(element)], FCaseSensitive, step);
    int refused = 0;
    for (unsigned c = 0; c < 256; ++c) {
        if (!step.Takes(c)) {
            step.StopsAt = int(c);
            ++refused;
        }
    }
    step.StopsAt = refused == 0 ? DirectStep::AllBut() : refused == 1 ? step.StopsAt : -1;
    return step;
}

// The unit before "|" (elements first..last): plain elements, then at most
// one unit of one plain element, which ends it. What it leaves to come back
// to is never used: it fails before its unit starts, or it matches and the
// whole match ends. It must move when it matches, so a "*" needs an element
// before it.
bool TEasyRegExpr::AddDirectAlternative(int first, int last)
{
    bool elements = false;
    for (int e = first; e <= last; ++e) {
        const TEasyRegState &x = FStates[static_cast<std::size_t>(e)];
        if (x.Link != last) {
            const TEasyRegKind op = FOpOf[static_cast<std::size_t>(e)];
            if (x.SimpleElem < 0 || (op != TEasyRegKind::ZeroOrMore && op != TEasyRegKind::OneOrMore)
                || (op == TEasyRegKind::ZeroOrMore && !elements))
                return false;
            for (int z = x.Link + 2; z <= last; ++z)
                if (FStates[static_cast<std::size_t>(z)].Kind != TEasyRegKind::GroupClose)
                    return false;
            FDirect.push_back(RunStep(e));
            return true;
        }
        if (zeroWidthMark(x.Kind))
            continue;
        if ((x.Kind != TEasyRegKind::Char || x.Ch == 0) && x.Kind != TEasyRegKind::Any
            && x.Kind != TEasyRegKind::Set)
            return false;
        DirectStep step;
        step.How = DirectStep::Elem;
        fillAccept(x, FCaseSensitive, step);
        FDirect.push_back(step);
        elements = true;
    }
    return elements;
}

// Whether no top-level unit's run ever needs cutting short: what follows it
// cannot begin with anything it takes. What follows begins with the next
// step that consumes, or with any of those up to it past units that may
// take nothing ("*", and units before "|", whose first step tells).
bool TEasyRegExpr::DirectIsGreedy() const
{
    const std::size_t n = FDirect.size();
    for (std::size_t k = 0; k < n; ++k) {
        const DirectStep &unit = FDirect[k];
        if (unit.How == DirectStep::Alt) {
            k += static_cast<std::size_t>(unit.Count);
            continue;
        }
        if (unit.How != DirectStep::Star && unit.How != DirectStep::Plus)
            continue;
        std::uint64_t follows[4] = {};
        for (std::size_t j = k + 1; j < n; ++j) {
            const DirectStep &next = FDirect[j];
            if (next.How != DirectStep::Elem && next.How != DirectStep::Star && next.How != DirectStep::Plus
                && next.How != DirectStep::Alt)
                break;
            const DirectStep &taker = next.How == DirectStep::Alt ? FDirect[j + 1] : next;
            for (int w = 0; w < 4; ++w)
                follows[w] |= taker.Accept[w];
            if (next.How == DirectStep::Alt)
                j += static_cast<std::size_t>(next.Count);
            else if (next.How != DirectStep::Star)
                break;
        }
        for (int w = 0; w < 4; ++w)
            if (follows[w] & unit.Accept[w])
                return false;
    }
    return true;
}

// What the steps from k on may consume first; nullable when they may also
// succeed without consuming (or when a step is not understood here: the
// answer only has to hold where it is not "nullable").
void TEasyRegExpr::DirectFirst(std::size_t k, std::uint64_t (&set)[4], bool &nullable) const
{
    const std::size_t n = FDirect.size();
    for (; k < n; ++k) {
        const DirectStep &step = FDirect[k];
        switch (step.How) {
        case DirectStep::Elem:
        case DirectStep::Plus:
            for (int w = 0; w < 4; ++w)
                set[w] |= step.Accept[w];
            nullable = false;
            return;
        case DirectStep::Star:
            for (int w = 0; w < 4; ++w)
                set[w] |= step.Accept[w];
            break;
        case DirectStep::Alt:
            // Its unit begins with an element (AddDirectAlternative); when
            // the unit fails the walk goes on after it.
            for (int w = 0; w < 4; ++w)
                set[w] |= FDirect[k + 1].Accept[w];
            k += static_cast<std::size_t>(step.Count);
            break;
        default:
            nullable = true;
            return;
        }
    }
    nullable = true;
}

void TEasyRegExpr::SecondCharacters(std::uint64_t (&set)[4]) const
{
    for (int w = 0; w < 4; ++w)
        set[w] = ~std::uint64_t{0};
    if (FIsLiteral) {
        // The literal comparison (LiteralAt8) is what StringMatch runs.
        if (FLiteral.size() < 2)
            return;
        for (int w = 0; w < 4; ++w)
            set[w] = 0;
        for (unsigned c = 0; c < 256; ++c) {
            const unsigned u = FCaseSensitive ? c : upCase(static_cast<unsigned char>(c));
            if (u == FLiteral[1])
                set[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
        return;
    }
    if (!FIsDirect)
        return;
    std::size_t k = 0;
    while (k < FDirect.size() && FDirect[k].How == DirectStep::LineStart)
        ++k;
    if (k == FDirect.size())
        return;
    const DirectStep &first = FDirect[k];
    std::uint64_t next[4] = {};
    bool nullable = true;
    if (first.How == DirectStep::Elem) {
        DirectFirst(k + 1, next, nullable);
    } else if (first.How == DirectStep::Plus) {
        // More of the run, or what follows it.
        DirectFirst(k + 1, next, nullable);
        for (int w = 0; w < 4; ++w)
            next[w] |= first.Accept[w];
    }
    if (nullable)
        return;
    for (int w = 0; w < 4; ++w)
        set[w] = next[w];
}

// The end of a unit's run from pos.
inline int TEasyRegExpr::DirectRun(const DirectStep &step, int pos)
{
    // Most runs are short (a word, a few blanks): scanned outright, without
    // the cache, which pays off only for a long run and stays true either way.
    constexpr int kShortRun = 32;
    const int shortEnd = std::min(FTextLength, pos + kShortRun);
    int q = pos;
    while (q < shortEnd && step.Takes(FText[q]))
        ++q;
    if (q < shortEnd || shortEnd == FTextLength)
        return q;
    return DirectLongRun(step, pos);
}

bool TEasyRegExpr::DirectMatch(int start, int &end)
{
    int p = start;
    bool tookEnd = false;
    // The shapes take the steps as the loop below does, without its
    // dispatch per step.
    if (FDirectShape != DirectShape::Steps) {
        const DirectStep *step = FDirect.data();
        if (FDirectShape == DirectShape::ElementRun) {
            if (p < FTextLength) {
                if (!step->Takes(FText[p]))
                    return false;
                ++p;
            } else if (!step->Takes(0u)) {
                return false;
            }
            ++step;
        }
        if (p < FTextLength && step->Takes(FText[p]))
            p = DirectRun(*step, p);
        else if (step->How == DirectStep::Plus)
            return false;
        end = p;
        return true;
    }
    const std::size_t n = FDirect.size();
    for (std::size_t k = 0; k < n; ++k) {
        const DirectStep &step = FDirect[k];
        switch (step.How) {
        case DirectStep::Elem:
            if (p < FTextLength && !tookEnd) {
                if (!step.Takes(FText[p]))
                    return false;
                ++p;
            } else if (!DirectTake(step, p, tookEnd)) {
                return false;
            }
            break;
        case DirectStep::Star:
            if (p < FTextLength)
                p = DirectRun(step, p);
            break;
        case DirectStep::Plus:
            if (p >= FTextLength || !step.Takes(FText[p]))
                return false;
            p = DirectRun(step, p);
            break;
        case DirectStep::Alt:
            if (p < FTextLength) {
                int q = p;
                bool unitTookEnd = false;
                bool matched = true;
                for (std::size_t j = k + 1; matched && j <= k + static_cast<std::size_t>(step.Count); ++j)
                    matched = DirectTake(FDirect[j], q, unitTookEnd);
                if (matched && q != p) {
                    end = q;
                    return true;
                }
            }
            k += static_cast<std::size_t>(step.Count);
            break;
        case DirectStep::LineStart:
            if (p != FStartPos || !FLineStart)
                return false;
            break;
        case DirectStep::LineEnd:
            if (p < FTextLength)
                return false;
            break;
        case DirectStep::End:
            end = p;
            return true;
        }
    }
    end = p;
    return true;
}

// An element, or a unit's greedy run; false when it fails.
bool TEasyRegExpr::DirectTake(const DirectStep &step, int &pos, bool &tookEnd)
{
    switch (step.How) {
    case DirectStep::Elem:
        if (tookEnd || !step.Takes(pos < FTextLength ? FText[pos] : 0u))
            return false;
        if (pos < FTextLength)
            ++pos;
        else
            tookEnd = true;
        return true;
    case DirectStep::Plus:
        if (pos >= FTextLength || !step.Takes(FText[pos]))
            return false;
        pos = DirectRun(step, pos);
        return true;
    case DirectStep::Star:
        if (pos < FTextLength)
            pos = DirectRun(step, pos);
        return true;
    default:
        return true;
    }
}

// A run longer than the short scan. The run found last on the line is kept
// (as ScanRun keeps it), so a run of stars is not scanned again from every
// star: a scan from inside it ends where it ended, one from before it stops
// scanning where it begins.
int TEasyRegExpr::DirectLongRun(const DirectStep &step, int pos)
{
    RunCache &run = FRuns[static_cast<std::size_t>(step.Unit)];
    int stop = FTextLength;
    bool before = false;
    if (run.Session == FSession) {
        if (pos >= run.From && pos <= run.To)
            return run.To;
        before = pos < run.From;
        if (before)
            stop = run.From;
    }
    const unsigned char *text = FText;
    int p = pos;
    if (step.StopsAt == DirectStep::AllBut()) {
        p = stop;
    } else if (step.StopsAt >= 0) {
        const void *found = std::memchr(text + p, step.StopsAt, static_cast<std::size_t>(stop - p));
        p = found ? int(static_cast<const unsigned char *>(found) - text) : stop;
    } else {
        while (p < stop && step.Takes(text[p]))
            ++p;
    }
    if (before && p == stop)
        p = run.To;
    run = RunCache{pos, p, FSession};
    return p;
}

} // namespace qv::highlight

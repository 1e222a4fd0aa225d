// The matching machine of TEasyRegExpr.
//
// The walk of the pattern (see the header) is a backtracking search with one
// stack of resume points. Its answer is kept exactly; what changes is how it
// is computed:
//
// - Walks are frames on an explicit stack, never calls: a unit repeated
//   inside another is walked by a child frame, so no depth of nesting
//   reaches the C++ stack.
// - The resume points a walk pushes are kept as a few items that stand for
//   whole runs of them: Loop(j, q) for the points that the greedy loop of
//   unit j pushes from q on (with those of each repetition's own walk), and
//   UPush(j, q) for the points that one repetition of unit j from q pushes.
//   The loop of a unit of one plain element pushes a point at every place
//   of its run: a Run item stands for them all and is taken from its end.
//   The loop of a unit with no unit inside it pushes one at every place of
//   its chain (the ends of its repetitions one after another): a ChainRun
//   item stands for those, kept aside in the order the chain passes them.
// - A point whose walk would only test one element that does not take the
//   character there is not walked (nor pushed), and one whose walk passes
//   over its first elements untested stands for a point after them.
//   An item is unfolded when it is popped, in the order the plain walk
//   would have popped its points.
// - Facts that hold whatever the match started from are remembered per
//   element and position (TEasyRegMemo): where one repetition of a unit from
//   q ends (or that it fails), where the greedy loop from q ends, and which
//   items failed. Every item is then unfolded and every resume point walked
//   at most once per line, which bounds a line's cost by about the number of
//   elements times the number of positions.
//
// The recorded end offset: mostly a successful walk ends where the match
// ends, so the offset is that position. With "!", or a "#0" inside a unit,
// a failed walk can leave an offset behind that a later walk reports, so
// the machine then keeps the register as the plain walk does, and for every
// remembered fact also what it did to the register.
#include "easyregexpr.h"

#include "easyregmemo.h"

namespace qv::highlight {

namespace {

// Rows of the memo per element.
enum MemoKind {
    kUnitNext,  // one repetition of the unit starting here: its end, or -1
    kUnitEff,   //   what it did to the end offset ("!" only)
    kLoopEnd,   // the end of the greedy loop of the unit starting here
    kLoopEff,   //   what it did to the end offset ("!" only)
    kPointFail, // resume point here: failed (its effect on the end offset)
    kLoopFail,  // Loop item of the unit starting here: failed (effect)
    kUPushFail, // UPush item of the unit starting here: failed (effect)
    kRestFail0, // the rest of a walk after a unit, from this element: it and
    kRestFail1, //   every point it pushed failed (unit not negated, negated)
    kMemoKinds
};

// kChainRun: the points at the places of a loop's chain kept in tChainPlaces
// (Pos..Hi index it), taken from the last. kChainUPush: the same for a loop
// whose repetitions push points of their own (a unit walked in place): at
// each place, from the last, the items of one repetition (UPush), then the
// point after the unit.
enum ItemKind : std::uint8_t { kPoint, kLoop, kUPush, kRun, kChainRun, kChainUPush };

enum FrameMode : std::uint8_t {
    kTop,     // a walk to the end element; emits items; result: success
    kOutcome, // one repetition of a unit; result: where it ends, or -1
    kEmit,    // one repetition of a unit again, emitting its items
    kChain    // the greedy loop of a unit; result: where it ends
};

enum Phase : std::uint8_t { kElement, kAfterMandatory, kAfterLoop, kChainStep, kChainAfterUnit };

constexpr long long kCheckEvery = 4096;
constexpr long long kGuardBase = 10000000;
constexpr long long kGuardPerPlace = 64;
constexpr std::size_t kMemoBytesLimit = std::size_t{768} << 20;


} // namespace

namespace {

// An item (or the rest of a walk) being unfolded: once the items above
// Height are used up, it failed from the places Pos..Hi (InChain: the places
// tChainPlaces holds there). Small, as every unfolding takes one; what the
// end offset's counters were is kept beside it only for "!" patterns.
struct PendingFail
{
    int Row;
    int Pos, Hi;
    std::uint32_t Height;
    bool InChain;
};
struct PendingEffect
{
    std::uint64_t Writes, Touches;
    int EndIn;
};

thread_local std::vector<PendingFail> tPending;
thread_local std::vector<PendingEffect> tPendingEffects; // beside tPending, with "!"
// The places of the loop chains that kChainRun items stand for, in the order
// the chains pass them. A matcher made inside another's walk (from its poll)
// adds above and leaves the list as it found it.
thread_local std::vector<int> tChainPlaces;

// The places of the plain loop chain followed last on this thread, from its
// start up to where it ended or met a place whose loop end was known, for
// the unfolding of that loop's item: it passes the same places. Stamp says
// whose it is: a matcher made inside another's walk takes a stamp of its
// own.
struct FollowedChain
{
    std::uint64_t Stamp = 0;
    int Unit = -1;
    bool Following = false; // a follow is under way
    std::vector<int> Places;
    int Joined = -1; // the place of known end it met (after Places), or -1
};
thread_local FollowedChain tFollowed;
thread_local std::uint64_t tFollowStamps = 0;

// An element that a walk starting at it only tests: outside every unit, not
// negated, and one that takes a character. Where it does not take the one
// at the point's place, the point fails before anything else happens.
bool testedAlone(const TEasyRegState &s)
{
    return s.Link == -1 && !s.Negated
           && ((s.Kind == TEasyRegKind::Char && s.Ch != 0) || s.Kind == TEasyRegKind::Set);
}

} // namespace

void TEasyRegExpr::SetEnd(int value)
{
    FEndOffset = value;
    ++FEndWrites;
}

void TEasyRegExpr::TouchEnd(int value)
{
    ++FEndTouches;
    if (FEndOffset == 0)
        FEndOffset = value;
}

TEasyRegExpr::Effect TEasyRegExpr::EffectSince(std::uint64_t writes, std::uint64_t touches, int endIn,
                                               bool &known) const
{
    known = true;
    if (FEndWrites != writes)
        return {Effect::Set, FEndOffset};
    if (FEndTouches == touches || (endIn == 0 && FEndOffset == 0))
        return {Effect::Keep, 0};
    if (endIn == 0)
        return {Effect::SetIfNone, FEndOffset};
    known = false; // what it would do to an offset of none is not known
    return {};
}

void TEasyRegExpr::Apply(const Effect &e)
{
    if (e.Kind == Effect::Set)
        SetEnd(e.Value);
    else if (e.Kind == Effect::SetIfNone)
        TouchEnd(e.Value);
}

void TEasyRegExpr::BeginSession(int length, int start, bool lineStart, std::uint64_t lineKey)
{
    // A later position of the same line: what was learnt holds, as no "^"
    // can match at a place after the start. A pattern that keeps the end
    // offset counts it from the start, so it starts afresh each time.
    const void *text = FWideText ? static_cast<const void *>(FWideText) : static_cast<const void *>(FText);
    const bool sameLine = lineKey != 0 && lineKey == FSessionKey && text == FSessionText && length == FTextLength
                          && !FKeepsEndOffset && !lineStart && start > FSessionStart && !FGaveUp;
    FTextLength = length;
    FStartPos = start;
    FLineStart = lineStart;
    FSessionKey = lineKey;
    FSessionText = text;
    FSessionStart = start;
    FGaveUp = false;
    FStopped = false;
    FEndOffset = 0;
    if (sameLine)
        return;
    FFollowedStamp = 0;
    FSteps = 0;
    FNextCheck = kCheckEvery;
    const long long places = static_cast<long long>(FStates.size()) * (static_cast<long long>(length) + 2);
    FGuard = FStepLimit < 0 ? kGuardBase + kGuardPerPlace * places : FStepLimit;
    FMemoOn = FMemoMode != TEasyMemoMode::Never;
    if (FMemoOn) {
        if (!FMemo) {
            // Without "!" a failure changes nothing about the end offset, so
            // the rows of failures keep one bit per position.
            std::vector<bool> flags(FStates.size() * kMemoKinds, false);
            for (std::size_t row = 0; row < flags.size() && !FKeepsEndOffset; ++row)
                flags[row] = row % kMemoKinds >= kPointFail;
            FMemo = std::make_unique<TEasyRegMemo>(flags);
        }
        FMemo->Reset();
    }
    ++FSession;
}

// Every few thousand steps: the guard, the memory taken and the poll.
bool TEasyRegExpr::TickCheck()
{
    FNextCheck = FSteps + kCheckEvery;
    if ((FGuard > 0 && FSteps > FGuard) || (FMemoOn && FMemo->Bytes() > kMemoBytesLimit)) {
        FGaveUp = true;
        return false;
    }
    if (FPoll && FPoll()) {
        FGaveUp = true;
        FStopped = true;
        return false;
    }
    return true;
}

// One repetition of a unit of one plain element from pos (not at the end).
int TEasyRegExpr::SimpleNext(int unit, int pos)
{
    SetEnd(0);
    ++FSteps;
    return (!AtEnd(pos) && SimpleTakes(FStates[static_cast<std::size_t>(unit)], pos)) ? pos + 1 : -1;
}

// One repetition of the unit from pos (not at the end) when it is known
// without walking: a plain unit, or one remembered. Sets known otherwise.
int TEasyRegExpr::UnitNext(int unit, int pos, bool &known)
{
    known = true;
    if (FFastPaths && FStates[static_cast<std::size_t>(unit)].SimpleElem >= 0)
        return SimpleNext(unit, pos);
    if (FFastPaths && !FKeepsEndOffset && !FNestsUnits[static_cast<std::size_t>(unit)] && !AtEnd(pos))
        return PlainUnitNext(unit, pos);
    const int inner = FRunGroupOf[static_cast<std::size_t>(unit)];
    if (FFastPaths && inner >= 0 && !AtEnd(pos)) {
        // The group's walk: the inner run from pos (with "+" it needs its
        // first character, which the run then starts with).
        ++FSteps;
        const int end = ScanRun(inner, pos);
        return end > pos ? end : -1;
    }
    if (FMemoOn) {
        const int next = FMemo->Get(unit * kMemoKinds + kUnitNext, pos);
        if (next != TEasyRegMemo::kUnknown) {
            if (FKeepsEndOffset)
                Apply(Effect::Decode(FMemo->Get(unit * kMemoKinds + kUnitEff, pos)));
            return next;
        }
        if (FFastPaths && FInPlaceNests[static_cast<std::size_t>(unit)] && !AtEnd(pos)) {
            // Its walk costs more than the look-up that spares the next.
            const int end = PlainUnitNext(unit, pos);
            FMemo->Set(unit * kMemoKinds + kUnitNext, pos, end);
            return end;
        }
    }
    known = false;
    return -1;
}

// One repetition of a unit with no unit inside it ("{!bc}", "{ab}"), or of
// one whose inner units are loops of one plain element (FInPlaceNests),
// walked in place as a walk of its elements would: its only resume points
// are the inner loops' (emitted, in the walk's order, when emits is set),
// and (with the end offset taken from where a match ends) nothing it does
// to the offset counts. One step.
int TEasyRegExpr::PlainUnitNext(int unit, int pos, bool emits)
{
    ++FSteps;
    const int last = FStates[static_cast<std::size_t>(unit)].Link;
    int p = pos;
    bool negated = false, atEnd = false, ok = false;
    bool afterUnit = false; // the element is tested as it stands
    for (int i = unit;;) {
        if (i > last) {
            ok = !negated;
            break;
        }
        const TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
        if (s.Link != last && !afterUnit) {
            // An inner loop of one plain element (nothing here is negated).
            const int inner = i;
            const TEasyRegKind op = FOpOf[static_cast<std::size_t>(inner)];
            i = s.Link + 2;
            afterUnit = true;
            if (AtEnd(p)) {
                if (op == TEasyRegKind::OneOrMore)
                    break;
                continue;
            }
            // One repetition of the inner unit: a character, or a plain
            // unit's walk.
            const bool simple = s.SimpleElem >= 0;
            const auto once = [&](int at) { return simple ? SimpleNext(inner, at) : PlainUnitNext(inner, at); };
            if (op == TEasyRegKind::OneOrMore) {
                p = once(p);
                if (p < 0)
                    break;
            }
            if (op == TEasyRegKind::Alternative) {
                const int next = once(p);
                if (emits) {
                    // The alternative's loop item, unfolded here as it
                    // would be when taken: the point after the unit at p,
                    // then the one after the repetition it took.
                    const int after = s.Link + 2;
                    Emit(kPoint, after, p);
                    if (next >= 0 && !AtEnd(next))
                        Emit(kPoint, after, next);
                }
                if (next >= 0) {
                    // The alternative took something: the repetition ends
                    // with it.
                    p = next;
                    ok = true;
                    break;
                }
                continue;
            }
            if (emits)
                EmitLoop(inner, p);
            if (simple) {
                p = ScanRun(inner, p);
            } else if (!AtEnd(p)) {
                // A plain loop: followed up to a place whose loop end is
                // known, the places passed kept above the chains of the
                // walks under way, then that end noted at each.
                const int row = inner * kMemoKinds + kLoopEnd;
                const std::size_t passed = FChain.size();
                int end;
                for (int at = p;;) {
                    end = FMemo->Get(row, at);
                    if (end != TEasyRegMemo::kUnknown)
                        break;
                    FChain.push_back(ChainPoint{at, 0, 0, 0});
                    end = PlainUnitNext(inner, at);
                    if (end < 0) {
                        end = at;
                        break;
                    }
                    if (AtEnd(end))
                        break;
                    at = end;
                }
                for (std::size_t k = passed; k < FChain.size(); ++k)
                    FMemo->Set(row, FChain[k].Pos, end);
                FChain.resize(passed);
                p = end;
            }
            continue;
        }
        afterUnit = false;
        negated = s.Negated;
        const TokenResult r = TokenAt(p, i);
        if (r == TokenResult::Failed) {
            // A negated element that fails steps over the character and
            // ends the repetition.
            if (negated && !AtEnd(p))
                ++p;
            ok = negated;
            break;
        }
        if (r == TokenResult::Accept) {
            ok = !negated;
            break;
        }
        ++i;
        if (r == TokenResult::Consumed) {
            if (atEnd) {
                ok = false;
                break;
            }
            if (AtEnd(p))
                atEnd = true;
            else
                ++p;
        }
    }
    return ok && p != pos ? p : -1;
}

// The items one repetition of the unit from pos pushes, as its walk would
// emit them, where they are known without a frame: for a group of one
// repeated plain element the loop of its run, from pos, or with "+" from
// the place after the character it must take; for a unit walked in place,
// the loops of its inner units. False for any other unit.
bool TEasyRegExpr::EmitRepetition(int unit, int pos)
{
    if (!FFastPaths || AtEnd(pos))
        return false;
    const int inner = FRunGroupOf[static_cast<std::size_t>(unit)];
    if (inner < 0) {
        if (!FMemoOn || !FInPlaceNests[static_cast<std::size_t>(unit)])
            return false;
        PlainUnitNext(unit, pos, true);
        return true;
    }
    ++FSteps;
    if (FOpOf[static_cast<std::size_t>(inner)] == TEasyRegKind::ZeroOrMore)
        EmitLoop(inner, pos);
    else if (SimpleTakes(FStates[static_cast<std::size_t>(inner)], pos))
        EmitLoop(inner, pos + 1);
    return true;
}

void TEasyRegExpr::PushFrame(int mode, int first, int pos)
{
    Frame f;
    f.Mode = static_cast<std::uint8_t>(mode);
    f.Step = static_cast<std::uint8_t>(mode == kChain ? kChainStep : kElement);
    f.First = first;
    f.Last = mode == kTop ? FLast : FStates[static_cast<std::size_t>(first)].Link;
    f.I = first;
    f.Pos = pos;
    f.Start = pos;
    f.Unit = mode == kChain ? first : -1;
    f.ChainBase = static_cast<int>(FChain.size());
    f.Writes = FEndWrites;
    f.Touches = FEndTouches;
    f.EndIn = FEndOffset;
    FFrames.push_back(f);
}

void TEasyRegExpr::Emit(int kind, int elem, int pos)
{
    if (kind == kPoint && PointFailsAtOnce(elem, pos))
        return;
    FItems.push_back(Item{static_cast<std::uint8_t>(kind), elem, pos});
}

// A loop's points that are known to fail are not pushed at all: taken,
// they would only be passed over (without "!" a failure leaves nothing
// behind).
void TEasyRegExpr::EmitLoop(int unit, int pos)
{
    if (FMemoOn && !FKeepsEndOffset && FMemo->Get(unit * kMemoKinds + kLoopFail, pos) != TEasyRegMemo::kUnknown)
        return;
    Emit(kLoop, unit, pos);
}

// The greedy loop of a unit that FollowedInPlace admits from pos (not at
// the end), to where it ends: each repetition walked in place, the chain in
// one go, its places noted (kept, with the place of known end it met, for
// unfolding the loop's item), then the loop's end at each. A repetition with
// inner loops is remembered as its walk from a frame would be, for the
// unfolding of the loop's items to look up. False when the match gave up on
// the way.
bool TEasyRegExpr::FollowPlainLoop(int unit, int &pos)
{
    return FNestsUnits[static_cast<std::size_t>(unit)] ? FollowChain<true>(unit, pos) : FollowChain<false>(unit, pos);
}

template <bool Nests>
bool TEasyRegExpr::FollowChain(int unit, int &pos)
{
    const int row = unit * kMemoKinds + kLoopEnd;
    FollowedChain &followed = tFollowed;
    std::vector<int> &passed = followed.Places;
    // Another matcher's follow under way (this one runs from its poll):
    // note above its places and leave them as they were.
    const bool nested = followed.Following;
    if (!nested) {
        passed.clear();
        followed.Stamp = ++tFollowStamps;
        followed.Unit = unit;
    }
    const std::uint64_t stamp = followed.Stamp;
    const std::size_t passedBase = passed.size();
    followed.Following = true;
    FFollowedStamp = 0;
    int joined = -1;
    for (;;) {
        const int end = FMemo->Get(row, pos);
        if (end != TEasyRegMemo::kUnknown) {
            joined = pos;
            pos = end;
            break;
        }
        passed.push_back(pos);
        bool known;
        int next;
        const int lead = Nests ? -1 : FNegatedLead[static_cast<std::size_t>(unit)];
        if (lead >= 0 && !ElementConsumes(FStates[static_cast<std::size_t>(lead)], pos)) {
            // What the unit's walk finds at its first element: the character
            // is the whole repetition.
            ++FSteps;
            next = pos + 1;
        } else {
            next = Nests ? UnitNext(unit, pos, known) : PlainUnitNext(unit, pos);
        }
        if (next < 0)
            break;
        pos = next;
        if (AtEnd(next))
            break;
        if (!Tick()) {
            passed.resize(passedBase);
            followed.Following = nested;
            return false;
        }
    }
    for (std::size_t k = passedBase; k < passed.size(); ++k)
        FMemo->Set(row, passed[k], pos);
    if (nested) {
        passed.resize(passedBase);
    } else if (followed.Stamp == stamp && !passed.empty()) {
        followed.Joined = joined;
        FFollowedStamp = stamp;
    }
    followed.Following = nested;
    return true;
}

// Runs the frame just pushed, and the frames it needs, to its end; false
// when the match gave up. Its result is left in FResultValue: success (1/0)
// of a walk, the end of a repetition (or -1), the end of a loop.
bool TEasyRegExpr::RunWalks()
{
    const std::size_t base = FFrames.size() - 1;
    int result = 0;
    bool returning = false; // a child frame just ended with result
    for (;;) {
        if (!Tick()) {
            FFrames.resize(base);
            return false;
        }
        Frame &f = FFrames.back();
        bool done = false;
        bool ok = false;
        if (f.Mode == kChain) {
            const int unit = f.Unit;
            const TEasyRegKind op = FOpOf[static_cast<std::size_t>(unit)];
            int next;
            if (f.Step == kChainStep && FollowedInPlace(unit) && !AtEnd(f.Pos)) {
                if (!FollowPlainLoop(unit, f.Pos)) {
                    FFrames.resize(base);
                    return false;
                }
                done = true;
            } else if (f.Step == kChainAfterUnit && returning) {
                next = result;
            } else {
                // kChainStep at f.Pos.
                if (FMemoOn) {
                    const int end = FMemo->Get(unit * kMemoKinds + kLoopEnd, f.Pos);
                    if (end != TEasyRegMemo::kUnknown) {
                        if (FKeepsEndOffset)
                            Apply(Effect::Decode(FMemo->Get(unit * kMemoKinds + kLoopEff, f.Pos)));
                        f.Pos = end;
                        done = true;
                    }
                }
                if (!done) {
                    if (FMemoOn)
                        FChain.push_back(ChainPoint{f.Pos, FEndOffset, FEndWrites, FEndTouches});
                    bool known;
                    next = UnitNext(unit, f.Pos, known);
                    if (!known) {
                        f.Step = kChainAfterUnit;
                        PushFrame(kOutcome, unit, f.Pos);
                        returning = false;
                        continue;
                    }
                }
            }
            returning = false;
            if (!done) {
                f.Step = kChainStep;
                if (next < 0) {
                    done = true;
                } else {
                    f.Pos = next;
                    if (AtEnd(next) || op == TEasyRegKind::Alternative)
                        done = true;
                }
            }
            if (!done)
                continue;
            // The loop's end holds for every position it passed through.
            if (FMemoOn) {
                const int row = unit * kMemoKinds + kLoopEnd;
                const auto from = FChain.begin() + f.ChainBase;
                if (!FKeepsEndOffset) {
                    for (auto c = from; c != FChain.end(); ++c)
                        FMemo->Set(row, c->Pos, f.Pos);
                } else {
                    // From each position the loop does what it did from
                    // there on, to the end offset too.
                    for (auto c = from; c != FChain.end(); ++c) {
                        bool known;
                        const Effect e = EffectSince(c->Writes, c->Touches, c->EndIn, known);
                        if (known) {
                            FMemo->Set(row, c->Pos, f.Pos);
                            FMemo->Set(unit * kMemoKinds + kLoopEff, c->Pos, e.Encode());
                        }
                    }
                }
                FChain.resize(static_cast<std::size_t>(f.ChainBase));
            }
            result = f.Pos;
            FResultValue = result;
            FFrames.pop_back();
            if (FFrames.size() == base)
                return true;
            returning = true;
            continue;
        }

        // A walk: elements First..Last from Pos.
        const bool emits = f.Mode != kOutcome;
        const TEasyRegState *unitState = nullptr;
        returning = false;
        TEasyRegKind op = TEasyRegKind::Char;
        bool alternative = false;
        // Resume after a child's answer.
        switch (f.Step) {
        case kAfterMandatory:
            if (result < 0) {
                ok = false;
                done = true;
                break;
            }
            f.Pos = result;
            goto startLoop;
        case kAfterLoop:
            unitState = &FStates[static_cast<std::size_t>(f.Unit)];
            op = FOpOf[static_cast<std::size_t>(f.Unit)];
            alternative = op == TEasyRegKind::Alternative && result != f.Pos;
            f.Pos = result;
            goto afterUnit;
        default:
            break;
        }
        while (!done) {
            if (f.I > f.Last) {
                ok = !f.Negated;
                done = true;
                break;
            }
            {
                const TEasyRegState &s = FStates[static_cast<std::size_t>(f.I)];
                if (s.Link != -1 && s.Link != f.Last) {
                    f.Unit = f.I;
                    unitState = &s;
                    op = FOpOf[static_cast<std::size_t>(f.I)];
                    alternative = false;
                    if (AtEnd(f.Pos)) {
                        if (op == TEasyRegKind::OneOrMore) {
                            ok = false;
                            done = true;
                            break;
                        }
                        goto afterUnit;
                    }
                    if (op == TEasyRegKind::OneOrMore) {
                        if (emits && RepetitionPushes(f.Unit))
                            Emit(kUPush, f.Unit, f.Pos);
                        bool known;
                        const int next = UnitNext(f.Unit, f.Pos, known);
                        if (!known) {
                            f.Step = kAfterMandatory;
                            PushFrame(kOutcome, f.Unit, f.Pos);
                            break;
                        }
                        if (next < 0) {
                            ok = false;
                            done = true;
                            break;
                        }
                        f.Pos = next;
                    }
                    goto startLoop;
                }
                f.Negated = s.Negated;
                goto testElement;
            }
        startLoop: {
            Frame &g = FFrames.back();
            unitState = &FStates[static_cast<std::size_t>(g.Unit)];
            op = FOpOf[static_cast<std::size_t>(g.Unit)];
            if (emits)
                Emit(kLoop, g.Unit, g.Pos);
            if (FFastPaths && unitState->SimpleElem >= 0 && op != TEasyRegKind::Alternative) {
                const int end = ScanRun(g.Unit, g.Pos);
                alternative = false;
                g.Pos = end;
                goto afterUnit;
            }
            if (FollowedInPlace(g.Unit) && !AtEnd(g.Pos)) {
                // What a chain frame would do, without the frame.
                if (!FollowPlainLoop(g.Unit, g.Pos)) {
                    FFrames.resize(base);
                    return false;
                }
                alternative = false;
                goto afterUnit;
            }
            g.Step = kAfterLoop;
            PushFrame(kChain, g.Unit, g.Pos);
            break;
        }
        afterUnit: {
            Frame &g = FFrames.back();
            g.Step = kElement;
            g.I = unitState->Link + 2;
            if (alternative) {
                SetEnd(g.Pos - FStartPos);
                FMatchEnd = g.Pos;
                ok = !g.Negated;
                done = true;
                break;
            }
            if (g.I > g.Last) {
                ok = !g.Negated;
                done = true;
                break;
            }
            g.Negated = unitState->Negated;
            if (FMemoOn && g.Mode == kTop && !g.AtEndFlag) {
                // The rest of the walk from here does not depend on how the
                // walk got here.
                const int row = g.I * kMemoKinds + (g.Negated ? kRestFail1 : kRestFail0);
                const int failed = FMemo->Get(row, g.Pos);
                if (failed != TEasyRegMemo::kUnknown) {
                    if (FKeepsEndOffset)
                        Apply(Effect::Decode(failed));
                    ok = false;
                    done = true;
                    break;
                }
                PushPending(row, g.Pos);
            }
        }
        testElement: {
            Frame &g = FFrames.back();
            switch (FindToken(g.Pos, g.I)) {
            case TokenResult::Failed:
                if (!g.Negated) {
                    ok = false;
                } else {
                    if (!AtEnd(g.Pos))
                        ++g.Pos;
                    ok = true;
                }
                done = true;
                break;
            case TokenResult::Accept:
                ok = !g.Negated;
                done = true;
                break;
            case TokenResult::ZeroWidth:
                ++g.I;
                break;
            case TokenResult::Consumed:
                ++g.I;
                if (g.AtEndFlag) {
                    ok = false;
                    done = true;
                } else if (AtEnd(g.Pos)) {
                    g.AtEndFlag = true;
                } else {
                    ++g.Pos;
                }
                break;
            }
            if (!done && !Tick()) {
                FFrames.resize(base);
                return false;
            }
        }
        }
        if (!done)
            continue; // a child frame was pushed
        {
            Frame &g = FFrames.back();
            switch (g.Mode) {
            case kTop:
                FMatchEnd = g.Pos;
                result = ok ? 1 : 0;
                break;
            case kOutcome:
                result = ok && g.Pos != g.Start ? g.Pos : -1;
                if (FMemoOn) {
                    const int row = g.First * kMemoKinds;
                    if (!FKeepsEndOffset) {
                        FMemo->Set(row + kUnitNext, g.Start, result);
                    } else {
                        bool known;
                        const Effect e = EffectSince(g.Writes, g.Touches, g.EndIn, known);
                        if (known) {
                            FMemo->Set(row + kUnitNext, g.Start, result);
                            FMemo->Set(row + kUnitEff, g.Start, e.Encode());
                        }
                    }
                }
                break;
            default:
                result = 0;
                break;
            }
            FFrames.pop_back();
        }
        FResultValue = result;
        if (FFrames.size() == base)
            return true;
        returning = true;
    }
}

// The end of the run of a plain unit's element from pos: the run found last
// is kept, so that a later scan from inside it ends where it ended and one
// from before it stops scanning where it begins.
int TEasyRegExpr::ScanRun(int unit, int pos)
{
    SetEnd(0); // what the first repetition's walk does
    ++FSteps;
    RunCache &run = FRuns[static_cast<std::size_t>(unit)];
    const bool known = run.Session == FSession;
    if (known && pos >= run.From && pos <= run.To)
        return run.To;
    const bool before = known && pos < run.From;
    const int stop = before ? run.From : FTextLength;
    int p = ScanTaken(unit, pos, stop);
    if (before && p == stop)
        p = run.To;
    run = RunCache{pos, p, FSession};
    return p;
}

// Where a walk from an element passes over it untested, a point there is
// one at the element after it: an element outside every unit that takes no
// room and is no anchor ("{", "}"), and a "*" or "|" unit of such elements
// only (the "}" that a point inside a group resumes at), whose loop from a
// place is that place alone. The walk from such a unit goes on after it,
// and when that fails, its loop's one point walks the same way again, from
// the same place, and fails too. The walk tests the element after a unit at
// once, where a point would start a unit: so only where that element
// belongs to none. Nothing here is negated, and without a "!"
// pattern's end offset the walks leave nothing else behind.
void TEasyRegExpr::PreparePointStarts()
{
    const int count = static_cast<int>(FStates.size());
    FPointStart.resize(static_cast<std::size_t>(count));
    const auto passedOver = [&](int e) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(e)];
        return !s.Negated && (s.Kind == TEasyRegKind::GroupOpen || s.Kind == TEasyRegKind::GroupClose);
    };
    for (int i = count - 1; i >= 0; --i) {
        int next = i;
        const TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
        if (i < FLast && s.Link == -1 && passedOver(i)) {
            next = i + 1;
        } else if (i < FLast && s.Link >= 0 && s.Link + 2 <= FLast
                   && FStates[static_cast<std::size_t>(s.Link) + 2].Link == -1
                   && (FOpOf[static_cast<std::size_t>(i)] == TEasyRegKind::ZeroOrMore
                       || FOpOf[static_cast<std::size_t>(i)] == TEasyRegKind::Alternative)) {
            bool empty = true;
            for (int e = i; e <= s.Link && empty; ++e)
                empty = passedOver(e) && FStates[static_cast<std::size_t>(e)].Link == s.Link;
            if (empty)
                next = s.Link + 2;
        }
        FPointStart[static_cast<std::size_t>(i)] = next == i ? i : FPointStart[static_cast<std::size_t>(next)];
    }
}

// Read off each unit once, as its walk would meet the elements: a unit
// inside it starts at an element of another unit, except right after a
// unit, where the walk tests the element as it stands. Only short units: a
// repetition walked in place is walked again each time it is asked for.
void TEasyRegExpr::PrepareInPlaceNests()
{
    constexpr int kMostElements = 32;
    const int count = static_cast<int>(FStates.size());
    FInPlaceNests.assign(static_cast<std::size_t>(count), 0);
    if (FKeepsEndOffset)
        return;
    const auto at = [&](int k) -> const TEasyRegState & { return FStates[static_cast<std::size_t>(k)]; };
    for (int u = 0; u < count; ++u) {
        const int last = at(u).Link;
        if (last < 0 || last - u > kMostElements || !FNestsUnits[static_cast<std::size_t>(u)] || at(u).SimpleElem >= 0)
            continue;
        bool fits = true;
        for (int i = u; i <= last && fits; ++i)
            fits = !at(i).Negated && !(at(i).Kind == TEasyRegKind::Char && at(i).Ch == 0);
        for (int i = u; i <= last && fits;) {
            if (at(i).Link == last) {
                ++i;
                continue;
            }
            const TEasyRegKind op = FOpOf[static_cast<std::size_t>(i)];
            fits = (at(i).SimpleElem >= 0 || !FNestsUnits[static_cast<std::size_t>(i)])
                   && (op == TEasyRegKind::ZeroOrMore || op == TEasyRegKind::OneOrMore
                       || op == TEasyRegKind::Alternative);
            i = at(i).Link + 3;
        }
        FInPlaceNests[static_cast<std::size_t>(u)] = fits;
    }
}

void TEasyRegExpr::PrepareRunTables()
{
    FRunTables.assign(FStates.size(), RunTable{});
    FTestedAlone.assign(FStates.size(), 0);
    FNegatedLead.assign(FStates.size(), -1);
    for (std::size_t unit = 0; unit < FStates.size(); ++unit) {
        const TEasyRegState &u = FStates[unit];
        // The unit's first element, past its own opening brace.
        const std::size_t lead = u.Kind == TEasyRegKind::GroupOpen ? unit + 1 : unit;
        if (u.Link >= 0 && lead < FStates.size() && FStates[lead].Link == u.Link && FStates[lead].Negated
            && ((FStates[lead].Kind == TEasyRegKind::Char && FStates[lead].Ch != 0)
                || FStates[lead].Kind == TEasyRegKind::Set))
            FNegatedLead[unit] = int(lead);
        // An element that starts no unit is its own table's.
        FTestedAlone[unit] = testedAlone(u);
        if (u.SimpleElem < 0 && !FTestedAlone[unit])
            continue;
        const TEasyRegState &s = u.SimpleElem >= 0 ? FStates[static_cast<std::size_t>(u.SimpleElem)] : u;
        RunTable &t = FRunTables[unit];
        t.Any = u.SimpleAny || s.Kind == TEasyRegKind::Any;
        for (unsigned c = 0; c < 256; ++c) {
            if (CodeConsumed(s, c))
                t.Narrow[c >> 6] |= std::uint64_t{1} << (c & 63);
            if (CodeConsumed(s, easyCodeOf(static_cast<char16_t>(c))))
                t.Wide[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
}

// A character above U+00FF against the element's or simple unit's element.
bool TEasyRegExpr::TakesWide(int index, unsigned unit) const
{
    const TEasyRegState &u = FStates[static_cast<std::size_t>(index)];
    const TEasyRegState &s = u.SimpleElem >= 0 ? FStates[static_cast<std::size_t>(u.SimpleElem)] : u;
    return CodeConsumed(s, easyCodeOf(static_cast<char16_t>(unit)));
}

// The first place from pos before stop that one repetition of the simple
// unit does not take, or stop.
int TEasyRegExpr::ScanTaken(int unit, int pos, int stop) const
{
    const RunTable &t = FRunTables[static_cast<std::size_t>(unit)];
    if (t.Any)
        return std::max(pos, stop);
    const auto in = [](const std::uint64_t (&set)[4], unsigned c) { return (set[c >> 6] >> (c & 63)) & 1u; };
    int p = pos;
    if (!FWideText) {
        while (p < stop && in(t.Narrow, FText[p]))
            ++p;
        return p;
    }
    const TEasyRegState &s = FStates[static_cast<std::size_t>(FStates[static_cast<std::size_t>(unit)].SimpleElem)];
    for (; p < stop; ++p) {
        const unsigned u = FWideText[p];
        if (u < 256 ? !in(t.Wide, u) : !CodeConsumed(s, easyCodeOf(static_cast<char16_t>(u))))
            break;
    }
    return p;
}

namespace {

// The most work-list capacity a thread keeps between matchers (enough for a
// line of about a million characters).
constexpr std::size_t kKeptWorkBytes = std::size_t{64} << 20;

template <typename T>
std::size_t capacityBytes(const std::vector<T> &v)
{
    return v.capacity() * sizeof(T);
}

} // namespace

struct TEasyRegExpr::SpareWork
{
    std::vector<Frame> Frames;
    std::vector<Item> Items;
    std::vector<ChainPoint> Chain;
};

TEasyRegExpr::SpareWork &TEasyRegExpr::Spare()
{
    thread_local SpareWork spare;
    return spare;
}

void TEasyRegExpr::TakeSpareWork()
{
    SpareWork &spare = Spare();
    FFrames.swap(spare.Frames);
    FItems.swap(spare.Items);
    FChain.swap(spare.Chain);
}

void TEasyRegExpr::KeepSpareWork()
{
    SpareWork &spare = Spare();
    const std::size_t mine = capacityBytes(FFrames) + capacityBytes(FItems) + capacityBytes(FChain);
    const std::size_t kept = capacityBytes(spare.Frames) + capacityBytes(spare.Items) + capacityBytes(spare.Chain);
    if (mine <= kept || mine > kKeptWorkBytes)
        return;
    FFrames.clear();
    FItems.clear();
    FChain.clear();
    TakeSpareWork();
}

// Whether the search's start at pos is known to fail without a walk. When
// the pattern begins with a "*" unit, a start there walks exactly the points
// of that unit's loop from pos (the greedy one first), so a loop that failed
// from pos, which an earlier start's walk may have passed through, fails
// the start too. Only where a failure leaves the end offset as it was.
bool TEasyRegExpr::StartFailed(int pos) const
{
    if (!FMemoOn || !FFastPaths || FKeepsEndOffset || AtEnd(pos) || FStates[0].Link < 0
        || FOpOf[0] != TEasyRegKind::ZeroOrMore)
        return false;
    return FMemo->Get(kLoopFail, pos) != TEasyRegMemo::kUnknown;
}

// The loop of a unit that FollowedInPlace admits from pos, unfolded at
// once: each repetition ends at one place, so the loop's items are those at
// the places of its chain, pos, the end of one repetition from it, of the
// next, and so on, up to the last repetition that ends before the line's end
// or a place from which the loop is known to have failed; the newest (the
// farthest) first, as unfolding item by item would push them. At each place
// that is the point after the unit, and for a unit with inner loops first
// the items of one repetition from there. The loop then fails from every
// place of that chain once they all have: the places are
// tChainPlaces[first..last]. False when the unit is not such a one.
bool TEasyRegExpr::LoopChainRun(int unit, int pos, int &first, int &last)
{
    if (!FollowedInPlace(unit) || AtEnd(pos))
        return false;
    const bool nests = FNestsUnits[static_cast<std::size_t>(unit)];
    const std::size_t u = static_cast<std::size_t>(unit);
    std::vector<int> &places = tChainPlaces;
    first = static_cast<int>(places.size());
    const int loopFail = unit * kMemoKinds + kLoopFail;
    const FollowedChain &followed = tFollowed;
    int from = pos; // where the chain is walked on from, or -1
    if (FFollowedStamp != 0 && followed.Stamp == FFollowedStamp && followed.Unit == unit
        && followed.Places.front() == pos) {
        // The chain this walk followed from pos: the same places, each
        // repetition already walked, then on from the place it met.
        const std::vector<int> &chain = followed.Places;
        const auto open = [&](int at) { return FMemo->Get(loopFail, at) == TEasyRegMemo::kUnknown; };
        std::size_t k = 1;
        while (k < chain.size() && open(chain[k]))
            ++k;
        places.insert(places.end(), chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(k));
        from = k == chain.size() && followed.Joined >= 0 && open(followed.Joined) ? followed.Joined : -1;
    }
    if (from >= 0) {
        for (int at = from;;) {
            places.push_back(at);
            bool known;
            const int next = nests ? UnitNext(unit, at, known) : PlainUnitNext(unit, at);
            if (next < 0 || AtEnd(next) || FMemo->Get(loopFail, next) != TEasyRegMemo::kUnknown)
                break;
            at = next;
        }
    }
    last = static_cast<int>(places.size()) - 1;
    if (nests)
        FItems.push_back(Item{kChainUPush, unit, first, last});
    else
        FItems.push_back(Item{kChainRun, FStates[u].Link + 2, first, last});
    return true;
}

// Notes that the item or walk now unfolded fails from pos once the items
// pushed from here on are used up (the thread's lists at hand: the unfolding
// loop notes one for nearly every item it takes).
template <typename Pending, typename Effects>
inline void TEasyRegExpr::PushPendingTo(Pending &pending, Effects &effects, int row, int pos)
{
    pending.push_back(PendingFail{row, pos, pos, static_cast<std::uint32_t>(FItems.size()), false});
    if (FKeepsEndOffset)
        effects.push_back(PendingEffect{FEndWrites, FEndTouches, FEndOffset});
}

void TEasyRegExpr::PushPending(int row, int pos)
{
    PushPendingTo(tPending, tPendingEffects, row, pos);
}

// The backtracking search from element 0 at pos: walk, and while the walk
// fails take the newest item and unfold or walk it.
bool TEasyRegExpr::MatchAt(int pos)
{
    if (FItems.capacity() == 0)
        TakeSpareWork();
    std::vector<PendingFail> &pending = tPending;
    const std::size_t pendingBase = pending.size();
    std::vector<PendingEffect> &effects = tPendingEffects;
    const std::size_t effectsBase = effects.size();
    std::vector<int> &chainPlaces = tChainPlaces;
    const std::size_t chainBase = chainPlaces.size();
    FItems.clear();
    FFrames.clear();
    FChain.clear();
    Emit(kPoint, 0, pos);
    auto unwind = [&]() {
        FItems.clear();
        FFrames.clear();
        FChain.clear();
        pending.resize(pendingBase);
        effects.resize(effectsBase);
        chainPlaces.resize(chainBase);
        return false;
    };
    for (;;) {
        // The items whose unfolding is used up have failed.
        while (pending.size() > pendingBase && pending.back().Height >= FItems.size()) {
            const PendingFail &p = pending.back();
            if (p.InChain) {
                for (int at = p.Pos; at <= p.Hi; ++at)
                    FMemo->Set(p.Row, chainPlaces[static_cast<std::size_t>(at)], TEasyRegMemo::kFailed);
                chainPlaces.resize(static_cast<std::size_t>(p.Pos));
            } else if (!FKeepsEndOffset) {
                for (int at = p.Pos; at <= p.Hi; ++at)
                    FMemo->Set(p.Row, at, TEasyRegMemo::kFailed);
            } else {
                const PendingEffect &in = effects.back();
                bool known;
                const Effect e = EffectSince(in.Writes, in.Touches, in.EndIn, known);
                if (known)
                    FMemo->Set(p.Row, p.Pos, e.Encode());
                effects.pop_back();
            }
            pending.pop_back();
        }
        if (FItems.empty())
            return unwind();
        ++FSteps;
        if (!Tick())
            return unwind();
        Item item = FItems.back();
        FItems.pop_back();
        if (item.Kind == kRun || item.Kind == kChainRun) {
            // The run's newest point; those that fail at their first test
            // are passed over here, in one go.
            const bool chain = item.Kind == kChainRun;
            const auto place = [&](int k) { return chain ? chainPlaces[static_cast<std::size_t>(k)] : k; };
            int hi = item.Hi;
            while (hi >= item.Pos && PointFailsAtOnce(item.Elem, place(hi))) {
                --hi;
                if (!Tick())
                    return unwind();
            }
            if (hi < item.Pos)
                continue;
            if (hi > item.Pos)
                FItems.push_back(Item{item.Kind, item.Elem, item.Pos, hi - 1});
            item = Item{kPoint, item.Elem, place(hi)};
        } else if (item.Kind == kChainUPush) {
            // The farthest place's items: the point after the unit below,
            // the repetition's items taken now.
            const int place = chainPlaces[static_cast<std::size_t>(item.Hi)];
            if (item.Hi > item.Pos)
                FItems.push_back(Item{kChainUPush, item.Elem, item.Pos, item.Hi - 1});
            Emit(kPoint, FStates[static_cast<std::size_t>(item.Elem)].Link + 2, place);
            item = Item{kUPush, item.Elem, place};
        }
        // A point item passed PointFailsAtOnce when it was emitted.
        if (FMemoOn) {
            const int row = item.Elem * kMemoKinds
                            + (item.Kind == kPoint ? kPointFail : item.Kind == kLoop ? kLoopFail : kUPushFail);
            const int failed = FMemo->Get(row, item.Pos);
            if (failed != TEasyRegMemo::kUnknown) {
                if (FKeepsEndOffset)
                    Apply(Effect::Decode(failed));
                continue;
            }
            PushPendingTo(pending, effects, row, item.Pos);
        }
        const int link = FStates[static_cast<std::size_t>(item.Elem)].Link;
        if (item.Kind == kLoop && FFastPaths && !FKeepsEndOffset && FMemoOn
            && FStates[static_cast<std::size_t>(item.Elem)].SimpleElem >= 0
            && FOpOf[static_cast<std::size_t>(item.Elem)] != TEasyRegKind::Alternative) {
            // The loop's points are those of its run, the newest (longest)
            // first; when they all failed, so did the loop from each place
            // of the run.
            int top = AtEnd(item.Pos) ? item.Pos : std::min(ScanRun(item.Elem, item.Pos), FTextLength - 1);
            if (top > item.Pos && FMemo->Get(item.Elem * kMemoKinds + kLoopFail, item.Pos + 1) != TEasyRegMemo::kUnknown)
                top = item.Pos; // the loop from the next place failed: only this place is left
            pending.back().Hi = top;
            FItems.push_back(Item{kRun, link + 2, item.Pos, top});
            continue;
        }
        if (item.Kind == kLoop) {
            int first, last;
            if (LoopChainRun(item.Elem, item.Pos, first, last)) {
                PendingFail &failure = pending.back();
                failure.InChain = true;
                failure.Pos = first;
                failure.Hi = last;
                continue;
            }
        }
        if (item.Kind == kPoint) {
            PushFrame(kTop, item.Elem, item.Pos);
            if (!RunWalks())
                return unwind();
            if (FResultValue == 1) {
                pending.resize(pendingBase);
                effects.resize(effectsBase);
                chainPlaces.resize(chainBase);
                FItems.clear();
                if (!FKeepsEndOffset)
                    FEndOffset = FMatchEnd - FStartPos;
                return true;
            }
            continue;
        }
        // Unfolding: the plain walk did this work while walking, so it
        // leaves the end offset as it was.
        const int savedEnd = FEndOffset;
        const std::uint64_t savedWrites = FEndWrites, savedTouches = FEndTouches;
        if (item.Kind == kLoop) {
            // The loop's points from q: q itself, then those of the
            // repetition from q, then the loop from where it ends.
            Emit(kPoint, link + 2, item.Pos);
            if (RepetitionPushes(item.Elem))
                Emit(kUPush, item.Elem, item.Pos);
            bool known;
            int next = UnitNext(item.Elem, item.Pos, known);
            if (!known) {
                PushFrame(kOutcome, item.Elem, item.Pos);
                if (!RunWalks())
                    return unwind();
                next = FResultValue;
            }
            if (next >= 0 && !AtEnd(next)) {
                if (FOpOf[static_cast<std::size_t>(item.Elem)] == TEasyRegKind::Alternative)
                    Emit(kPoint, link + 2, next);
                else
                    EmitLoop(item.Elem, next);
            }
        } else if (!EmitRepetition(item.Elem, item.Pos)) {
            PushFrame(kEmit, item.Elem, item.Pos);
            if (!RunWalks())
                return unwind();
        }
        FEndOffset = savedEnd;
        FEndWrites = savedWrites;
        FEndTouches = savedTouches;
    }
}

} // namespace qv::highlight

// The quick byte passes against the plain loops they stand for, on buffers
// of every length around the block sizes and at every offset.
#include "search/bytescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace qv::search;

namespace {

unsigned char upCase(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

qsizetype plainFind(const std::string &d, qsizetype from, qsizetype end, const std::string &text, bool upper)
{
    const qsizetype n = static_cast<qsizetype>(d.size());
    const qsizetype m = static_cast<qsizetype>(text.size());
    for (qsizetype i = from; i < end && i + m <= n; ++i) {
        bool same = true;
        for (qsizetype k = 0; k < m && same; ++k) {
            const unsigned char c = static_cast<unsigned char>(d[static_cast<std::size_t>(i + k)]);
            same = (upper ? upCase(c) : c) == static_cast<unsigned char>(text[static_cast<std::size_t>(k)]);
        }
        if (same)
            return i;
    }
    return -1;
}

TEST(ByteScan, AgreesWithPlainLoops)
{
    // Besides letters of both cases: marks one bit away from a letter's two
    // forms, digits (sifted on first, being rarer than letters) and bytes
    // beyond ASCII.
    const std::string alphabet = std::string("abAB\n\r") + "\x80\xC3" + "xyz4@`[{";
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t length = random() % 200;
        std::string d;
        for (std::size_t i = 0; i < length; ++i)
            d += alphabet[random() % (round % 3 == 0 ? 6 : alphabet.size())];
        const auto *b = reinterpret_cast<Bytes>(d.data());
        const qsizetype n = static_cast<qsizetype>(d.size());

        TByteSurvey expected;
        for (qsizetype i = 0; i < n; ++i) {
            expected.Ascii = expected.Ascii && static_cast<unsigned char>(d[i]) < 0x80;
            if (d[i] == '\r' && (i + 1 >= n || d[i + 1] != '\n'))
                expected.LoneCarriageReturn = true;
        }
        const TByteSurvey survey = surveyBytes(b, n);
        ASSERT_EQ(survey.Ascii, expected.Ascii) << round;
        ASSERT_EQ(survey.LoneCarriageReturn, expected.LoneCarriageReturn) << round;

        const qsizetype from = n ? static_cast<qsizetype>(random() % d.size()) : 0;
        const qsizetype to = from + (n - from ? static_cast<qsizetype>(random() % (n - from + 1)) : 0);
        qsizetype firstHigh = from;
        while (firstHigh < n && static_cast<unsigned char>(d[firstHigh]) < 0x80)
            ++firstHigh;
        ASSERT_EQ(nextNonAscii(b, from, n), firstHigh) << round;
        qsizetype feeds = 0;
        for (qsizetype i = from; i < to; ++i)
            feeds += d[i] == '\n';
        ASSERT_EQ(countLineFeeds(b, from, to), feeds) << round;

        const bool upper = random() % 2;
        std::string text;
        for (std::size_t k = 1 + random() % (round % 2 ? 3 : 12); k > 0; --k)
            text += "abAB\n4@[\x80"[random() % 9];
        // Often a stretch of the buffer itself, so that there is a hit.
        if (round % 4 == 1 && n > 0) {
            const std::size_t at = random() % d.size();
            text = d.substr(at, 1 + random() % 12);
        }
        if (upper)
            for (char &c : text)
                c = static_cast<char>(upCase(static_cast<unsigned char>(c)));
        ASSERT_EQ(findBytes(b, from, to, n, text, upper), plainFind(d, from, to, text, upper))
            << round << " \"" << text << "\" in \"" << d << "\"";
    }
}

} // namespace

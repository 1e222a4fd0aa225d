#pragma once
// A row of a generator's table: a readable name, the options, the exact text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

template <typename Options>
struct TextCase
{
    const char *name;
    Options options;
    const char *expected;
};

template <typename Options>
void PrintTo(const TextCase<Options> &c, std::ostream *os)
{
    *os << c.name;
}

// Names the instantiated cases after their rows.
struct TextCaseName
{
    template <typename Info>
    std::string operator()(const Info &info) const
    {
        return info.param.name;
    }
};

#pragma once
// The main window's copy of the program-wide output options (wrapped output,
// XHTML end tags), read at its start; the preferences dialog keeps it in step
// with the settings.
namespace qv {

class GlobalOutputOptions
{
public:
    virtual ~GlobalOutputOptions() = default;
    virtual bool GlobalWrapped() = 0;
    virtual bool GlobalXhtmlEnds() = 0;
    virtual void SetGlobalOutputOptions(bool wrapped, bool xhtmlEnds) = 0;
};

} // namespace qv

#pragma once
// The program's settings store. Every user setting of the main program passes
// through here: typed values by section below Software/Oxbrin/<title>/, window
// placements, the most-recent lists, the Tidy options reset and the
// "Edit With" shell verbs. It keeps no state of its own: the hive behind it
// (platform/registry.h) is read once and shared, so every read sees the last
// write.
#include <QString>
#include <QStringList>

class QWidget;

namespace qv {

class Registry;

class TReg
{
public:
    // title: the application title ("Quorvane"); hivePath: the hive file
    // (tests pass a temporary one; empty means the user's hive).
    explicit TReg(const QString &title = QStringLiteral("Quorvane"), const QString &hivePath = QString());

    // "Software/Oxbrin/<title>/"
    QString BaseKey() const;

    QString ReadString(const QString &section, const QString &name, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &name, const QString &value);
    // A stored text that is not a number reads as the default.
    int ReadInteger(const QString &section, const QString &name, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &name, int value);
    bool ReadBool(const QString &section, const QString &name, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &name, bool value);
    bool ValueExists(const QString &section, const QString &name) const;

    // Main window: section named after the window's object name ("frmMain").
    void LoadMainPlacement(QWidget *form) const;
    void SaveMainPlacement(QWidget *form);
    // Dialogs: section named after the class name given (e.g. "TfrmHtml").
    void LoadFormPlacement(QWidget *form, const QString &className) const;
    void SaveFormPlacement(QWidget *form, const QString &className);

    QString ReadLastOpened() const;
    void WriteLastOpened(const QString &text);
    void AddRecentFile(const QString &path);
    QString ReadRecentFiles() const;
    QString ReadBrowsers() const;
    void AddBrowser(const QString &path);
    void DeleteTidyConfig();

    // The history lists of the search text boxes ("QVX Find History", ...):
    // newest first, one entry per line, kept under the editor layer's own
    // key HistoryKey() rather than below BaseKey().
    static QString HistoryKey();
    QStringList ReadHistory(const QString &name) const;
    void WriteHistory(const QString &name, const QStringList &entries);

    // "Edit With <title>" for HTML, CSS and JavaScript files: on this platform
    // a desktop entry per group in $XDG_DATA_HOME/applications.
    void SetHtmlShellVerb(bool add);
    void SetCssShellVerb(bool add);
    void SetJsShellVerb(bool add);
    bool HasHtmlShellVerb() const;
    bool HasCssShellVerb() const;
    bool HasJsShellVerb() const;

    // The notice to give once when the settings file exists but cannot be read
    // or written, so that nothing of this run will be saved; empty otherwise.
    QString UnsavedSettingsNotice() const;

    // Splits a stored comma list into its entries (no empty entry after the last comma).
    static QStringList SplitList(const QString &value);

private:
    Registry registry() const;
    // Stores a window's state, and unless it is maximized its size (and position).
    void savePlacement(QWidget *form, const QString &section, bool withPosition);
    // Puts path on top of a stored comma list of at most limit entries.
    void pushOnStoredList(const QString &section, const QString &name, const QString &path, int limit);
    QString m_title;
    QString m_hivePath;
};

} // namespace qv

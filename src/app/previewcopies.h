#pragma once
// The temporary copies through which the previews show a document's current
// text: written next to the document, so that its relative addresses resolve
// as they would for the saved file, and deleted again when the preview no
// longer needs them.
//
// A copy is named "brz" + a number in hexadecimal + an extension ("brz1.htm")
// and is always created new: a name that exists, or a link placed under it,
// is never written through; the next number is taken instead. Only a copy
// this object created is ever deleted, and only while the name still holds
// that very file; a user's own "brz1.html" stays. A name that holds this
// object's own copy is used again, so previews from one folder share one file.
//
// Copies handed to outside programs are deleted DeleteDelayMs after the first
// of them was scheduled (the delay does not restart while it runs); every path
// scheduled until then goes.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qv {

// A one-shot timer, so tests can let the delay pass at once.
class DelayTimer
{
public:
    virtual ~DelayTimer() = default;
    // Calls onTimeout once, ms from now.
    virtual void start(int ms, std::function<void()> onTimeout) = 0;
    virtual bool isActive() const = 0;
};

// A DelayTimer on a QTimer.
std::unique_ptr<DelayTimer> makeDelayTimer();

class PreviewCopies
{
public:
    static constexpr int DeleteDelayMs = 6000;

    // timer: the delay of scheduled deletions; nullptr for a real one.
    explicit PreviewCopies(std::unique_ptr<DelayTimer> timer = nullptr);
    ~PreviewCopies();
    PreviewCopies(const PreviewCopies &) = delete;
    PreviewCopies &operator=(const PreviewCopies &) = delete;

    // Writes bytes to a new copy in folder (ending in "/") with the given
    // extension (".htm", with its dot; may be empty) and returns its path.
    // Empty, with the system's reason in error, when no copy could be made;
    // nothing is left behind then.
    QString write(const QString &folder, const QString &extension, const QByteArray &bytes, QString *error = nullptr);

    // Whether path still holds a copy this object created.
    bool isOwnCopy(const QString &path) const;
    // Deletes path when it holds a copy of ours; anything else stays.
    bool removeOwnCopy(const QString &path);

    // Deletes path, when it holds a copy of ours, after the delay.
    void scheduleDelete(const QString &path);
    QStringList pendingDeletes() const { return m_pending; }

private:
    // Our copy stays open while we know it, so no file put under its name
    // later can get its inode: device and inode tell it apart for certain.
    struct Identity
    {
        int fd = -1;
        quint64 device = 0;
        quint64 inode = 0;
    };
    void forget(const QString &path);
    void deletePending();
    bool createCopy(const QString &path, const QByteArray &bytes, QString *error, bool *nameTaken);

    QHash<QString, Identity> m_own;
    QStringList m_pending;
    std::unique_ptr<DelayTimer> m_timer;
};

// The name of copy number n: "brz" + n in hexadecimal + extension.
QString previewCopyName(int n, const QString &extension);

} // namespace qv

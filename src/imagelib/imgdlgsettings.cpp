/*
 * Maps ImgDlgSettings to named values under a key built from the caller's title. Each value is
 * read on its own through Registry, and all are written back in one writeStrings call. A missing
 * value, or an integer outside int's range, reads as absent: placement then stays unset, the other
 * fields keep their struct defaults, and LastPath falls back to the caller's folder.
 */
#include "imagelib/imgdlgsettings.h"
#include "platform/registry.h"

#include <limits>

namespace qv::imagelib {

namespace {

// Checked before narrowing, so a stored 5000000000 gives nullopt rather than a truncated int.
std::optional<int> readInt(const Registry &registry, const QString &key, const QString &name)
{
    const std::optional<qint64> value = registry.readInteger(key, name);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace

QString imgDlgSettingsKey(const QString &appTitle)
{
    return QStringLiteral("Software/Oxbrin/%1/ImgDlgSettings").arg(appTitle);
}

ImgDlgSettings readImgDlgSettings(const Registry &registry, const QString &appTitle, const QString &appDir)
{
    const QString key = imgDlgSettingsKey(appTitle);
    ImgDlgSettings s;
    s.left = readInt(registry, key, QStringLiteral("Left"));
    s.top = readInt(registry, key, QStringLiteral("Top"));
    s.width = readInt(registry, key, QStringLiteral("Width"));
    s.height = readInt(registry, key, QStringLiteral("Height"));
    s.lastPath = registry.readString(key, QStringLiteral("LastPath")).value_or(appDir);
    s.lastColor = registry.readString(key, QStringLiteral("LastColor")).value_or(s.lastColor);
    s.lastFile = registry.readString(key, QStringLiteral("LastFile")).value_or(QString());
    s.lastFilter = readInt(registry, key, QStringLiteral("LastFilter")).value_or(s.lastFilter);
    s.viewState = readInt(registry, key, QStringLiteral("ViewState")).value_or(s.viewState);
    // A missing Proportional counts as 1, so it reads as true; any non-zero number stored, such as
    // 7, also reads as true.
    s.proportional = readInt(registry, key, QStringLiteral("Proportional")).value_or(1) != 0;
    return s;
}

bool writeImgDlgSettings(Registry &registry, const QString &appTitle, const ImgDlgSettings &s)
{
    // One write for the whole key: the hive stores integers as decimal text.
    QList<QPair<QString, QString>> values;
    // Only integers that hold a value are added, so an unset Left adds no entry rather than a 0.
    const auto addInt = [&values](const char *name, const std::optional<int> &value) {
        if (value)
            values.append({QLatin1String(name), QString::number(*value)});
    };
    addInt("Left", s.left);
    addInt("Top", s.top);
    addInt("Width", s.width);
    addInt("Height", s.height);
    // Strings are always added, even empty ones.
    values.append({QStringLiteral("LastPath"), s.lastPath});
    values.append({QStringLiteral("LastColor"), s.lastColor});
    values.append({QStringLiteral("LastFile"), s.lastFile});
    addInt("LastFilter", s.lastFilter);
    addInt("ViewState", s.viewState);
    addInt("Proportional", s.proportional ? 1 : 0);
    return registry.writeStrings(imgDlgSettingsKey(appTitle), values);
}

} // namespace qv::imagelib

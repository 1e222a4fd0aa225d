#include "imagelib/imgdlgsettings.h"
#include "platform/registry.h"

#include <limits>

namespace qv::imagelib {

namespace {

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
    s.proportional = readInt(registry, key, QStringLiteral("Proportional")).value_or(1) != 0;
    return s;
}

bool writeImgDlgSettings(Registry &registry, const QString &appTitle, const ImgDlgSettings &s)
{
    const QString key = imgDlgSettingsKey(appTitle);
    bool ok = true;
    const auto writeInt = [&](const char *name, const std::optional<int> &value) {
        if (value)
            ok = registry.writeInteger(key, QLatin1String(name), *value) && ok;
    };
    writeInt("Left", s.left);
    writeInt("Top", s.top);
    writeInt("Width", s.width);
    writeInt("Height", s.height);
    ok = registry.writeString(key, QStringLiteral("LastPath"), s.lastPath) && ok;
    ok = registry.writeString(key, QStringLiteral("LastColor"), s.lastColor) && ok;
    ok = registry.writeString(key, QStringLiteral("LastFile"), s.lastFile) && ok;
    writeInt("LastFilter", s.lastFilter);
    writeInt("ViewState", s.viewState);
    writeInt("Proportional", s.proportional ? 1 : 0);
    return ok;
}

} // namespace qv::imagelib

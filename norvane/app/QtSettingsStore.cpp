/*
 * Keeps integers under the key "group/name" in QSettings; reading also accepts numbers held as
 * text, because an INI backend gives its values back as strings.
 */
#include "QtSettingsStore.h"

#include "ini_settings.h"

namespace norvane {

QtSettingsStore::QtSettingsStore(QSettings& settings, QString group)
    : m_settings(settings), m_group(std::move(group)) {}

std::optional<std::int64_t> QtSettingsStore::read(const std::string& name) {
  const QVariant value = m_settings.value(m_group + QLatin1Char('/') + QString::fromStdString(name));
  if (!value.isValid()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      // An unsigned 64-bit value above 4294967295 counts as absent: 4294967295 is returned,
      // 4294967296 gives nullopt.
      if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > 0xFFFFFFFFull) return std::nullopt;
      return value.toLongLong();
    case QMetaType::QString:
    case QMetaType::QByteArray:
      return ParseStoredNumber(value.toString().toStdString());
    default:
      // Lists, floating-point numbers and other types are no 4-byte number.
      return std::nullopt;
  }
}

void QtSettingsStore::write(const std::string& name, std::int64_t value) {
  // Where std::int64_t is long, QVariant has no exact constructor and the call would be ambiguous;
  // qlonglong selects one.
  m_settings.setValue(m_group + QLatin1Char('/') + QString::fromStdString(name), static_cast<qlonglong>(value));
}

}  // namespace norvane

#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "hull/core/service/Singleton.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/device/Device.h"

namespace hull {

/// A text in the four languages the shell ships.
class ILanguageConfig {
 public:
  virtual ~ILanguageConfig() = default;
  virtual const std::string& ChineseSimplified() const = 0;
  virtual const std::string& ChineseTraditional() const = 0;
  virtual const std::string& English() const = 0;
  virtual const std::string& Korea() const = 0;
};

/// One record of the built-in text table.
class LocalLanguageConfig : public ILanguageConfig {
 public:
  LocalLanguageConfig(std::string chineseSimplified, std::string chineseTraditional, std::string english,
                      std::string korea);

  std::int32_t Id = 0;

  const std::string& ChineseSimplified() const override { return chineseSimplified_; }
  const std::string& ChineseTraditional() const override { return chineseTraditional_; }
  const std::string& English() const override { return english_; }
  const std::string& Korea() const override { return korea_; }

 private:
  std::string chineseSimplified_;
  std::string chineseTraditional_;
  std::string english_;
  std::string korea_;
};

/// The settings asset "Config/LocalLanguageConfigs": `JsonData` holds a JSON array of records with
/// the keys Id, ChineseSimplified, ChineseTraditional, English and Korea (matched ignoring case).
class LocalLanguageConfigs : public engine::ScriptableObject {
 public:
  std::string JsonData;
};

/// Picks one language's text of a record.
class GetLanguageHelper {
 public:
  /// Chinese and ChineseSimplified give the simplified text, ChineseTraditional the traditional
  /// one, English and Unknown the English one, Korean the Korean one; any other language gives the
  /// empty text. An empty text of the record is given as it is.
  static std::string GetLanguage(engine::SystemLanguage chooseLanguage, const ILanguageConfig& config);
};

/// The launcher's built-in texts by id, loaded once from "Config/LocalLanguageConfigs" on first use.
/// A missing, unreadable or malformed table is logged as an error and the table stays empty; a
/// malformed record is logged and skipped; of two records with one id the later wins. Main thread
/// only.
class LocalLanguageHelper : public Singleton<LocalLanguageHelper> {
 public:
  LocalLanguageHelper();

  /// The text in the device's language, read at each call; on a device in a language the table
  /// does not carry, the English text. Id 0 gives the empty text.
  std::string GetLanguage(std::int32_t id) const;
  /// The text in `chooseLanguage` (GetLanguageHelper's pick); an id without a record gives the id
  /// in decimal.
  std::string GetLanguage(std::int32_t id, engine::SystemLanguage chooseLanguage) const;
  /// The record, or null.
  const LocalLanguageConfig* GetConfig(std::int32_t id) const;
  const std::map<std::int32_t, LocalLanguageConfig>& GetAll() const { return _localLanguageConfigs; }

 private:
  std::map<std::int32_t, LocalLanguageConfig> _localLanguageConfigs;
};

}  // namespace hull

// A loader with menu files served from memory, a small command table and the
// local screen captured as text.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/menu/menuloader.h"
#include "platform/asciitext.h"

namespace board::menu::testing {

inline const MenuCommand kCommands[] = {
    {"logoff"}, {"goto"},        {"display"},         {"version"},
    {"help"},   {"readborders"}, {"userpreferences"}, {"checkmail"},
};

inline const MenuCommand* findtestcommand(std::string_view name) {
  for (const MenuCommand& command : kCommands)
    if (platform::equalnocase(command.name, name)) return &command;
  return nullptr;
}

// Records what the loader handed to the [do] interpreter and answers as told.
class ScriptedDoBlockRunner : public DoBlockRunner {
 public:
  DoResult run(MenuFileReader& in, std::string_view menuname,
               const std::optional<std::string>& label) override {
    ranmenus.emplace_back(menuname);
    labels.push_back(label);
    if (answer) return *answer;
    return skipping_.run(in, menuname, label);
  }
  void runpending() override { ++pendingruns; }

  std::optional<DoResult> answer;  // none: skip to the next header
  std::vector<std::string> ranmenus;
  std::vector<std::optional<std::string>> labels;
  int pendingruns = 0;

 private:
  SkippingDoBlockRunner skipping_;
};

class MenuLoaderTest : public ::testing::Test {
 protected:
  // Menu files by name, found without regard to case as DOS finds them.
  void addfile(std::string_view name, std::string text) {
    files[platform::uppercopy(menufilepathfor(name))] = std::move(text);
  }
  static std::string menufilepathfor(std::string_view name) { return "mnu\\" + std::string(name); }

  LoadResult load(std::string_view name, MenuMode mode = MenuMode::Ordinary,
                  const std::optional<std::string>& label = std::nullopt) {
    return loadmenu(context, name, mode, label);
  }

  std::vector<std::string> keys() const {
    std::vector<std::string> all;
    for (const MenuEntry& entry : table.inuse()) all.push_back(entry.key);
    return all;
  }
  // Keys after the six built-in entries.
  std::vector<std::string> keysafterbuiltins() const {
    std::vector<std::string> all = keys();
    all.erase(all.begin(), all.begin() + std::min<std::size_t>(all.size(), 6));
    return all;
  }

  MenuTable table;
  std::string preload = " ";
  bool exitmenu = true;
  ScriptedDoBlockRunner runner;
  std::map<std::string, std::string> files;
  std::vector<std::string> opened;
  std::string local;
  MenuLoaderContext context{
      .table = table,
      .preload = preload,
      .exitmenu = exitmenu,
      .doblock = runner,
      .menudir = "mnu",
      .findcommand = findtestcommand,
      .printlocal = [this](std::string_view text) { local += text; },
      .readfile = [this](std::string_view path) -> std::optional<std::string> {
        opened.emplace_back(path);
        auto found = files.find(platform::uppercopy(path));
        if (found == files.end()) return std::nullopt;
        return found->second;
      },
  };
};

}  // namespace board::menu::testing

#include <gtest/gtest.h>

#include <string>

#include "data/save/SaveFixture.h"
#include "hull/data/save/DataSaveHelper.h"

namespace hull::test {
namespace {

constexpr auto Player = LocalDataType::Player;

// A save interrupted at any file operation, by an error or by the process stopping, leaves a file
// from which the next start loads the old document or the new one, never less.
class SaveFaultTest : public SaveFixture {
 protected:
  void WriteOld() {
    DataSaveHelper::OnGetPlayerAccount("alice");
    DataSaveHelper::LoadData(Player);
    for (int i = 0; i < 200; ++i) DataSaveHelper::SetInt("old" + std::to_string(i), i, Player);
    DataSaveHelper::SaveData(Player);
  }
  // A fresh start that loads the old document and changes it.
  void PrepareNew() {
    Restart();
    DataSaveHelper::OnGetPlayerAccount("alice");
    DataSaveHelper::LoadData(Player);
    DataSaveHelper::SetString("new", std::string(5000, 'n'), Player);
  }
  // 0: nothing readable, 1: the old document, 2: the new one.
  int LoadAfterRestart() {
    Restart();
    DataSaveHelper::OnGetPlayerAccount("alice");
    DataSaveHelper::LoadData(Player);
    if (DataSaveHelper::GetInt("old199", Player, -1) != 199) return 0;
    return DataSaveHelper::IsHaveKey("new", Player) ? 2 : 1;
  }
};

TEST_F(SaveFaultTest, EveryInterruptedSaveLeavesTheOldOrTheNewDocument) {
  WriteOld();
  PrepareNew();
  const int start = files->Operations();
  DataSaveHelper::SaveData(Player);
  const int operations = files->Operations() - start;
  ASSERT_GE(operations, 5);  // open, write, sync, close, move, at least

  for (bool stop : {false, true}) {
    for (int at = 1; at <= operations; ++at) {
      Restart();
      WriteOld();
      PrepareNew();
      const int offset = files->Operations();
      if (stop) {
        files->StopAt(offset + at);
      } else {
        files->FailAt(offset + at);
      }
      bool interrupted = false;
      try {
        DataSaveHelper::SaveData(Player);
      } catch (const IoError&) {
        interrupted = true;
      } catch (const ProcessStopped&) {
        interrupted = true;
      }
      EXPECT_TRUE(interrupted || !stop) << "operation " << at;
      const int loaded = LoadAfterRestart();
      EXPECT_NE(loaded, 0) << (stop ? "stop" : "failure") << " at operation " << at;
      if (!interrupted) {
        EXPECT_EQ(loaded, 2) << "operation " << at;
      }
    }
  }
}

}  // namespace
}  // namespace hull::test

#include "hull/core/fsm/FsmGameService.h"

#include "hull/base/format/Format.h"

namespace hull {

TypeNamePair FsmGameService::KeyOf(const hull::Type* ownerType, const std::string& name) {
  if (!ownerType) throw NullError("Owner type is invalid.");
  return TypeNamePair(ownerType, name);
}

bool FsmGameService::HasFsm(const hull::Type* ownerType, const std::string& name) const {
  return m_Fsms.contains(KeyOf(ownerType, name));
}

Ref<FsmBase> FsmGameService::GetFsm(const hull::Type* ownerType, const std::string& name) const {
  auto found = m_Fsms.find(KeyOf(ownerType, name));
  return found == m_Fsms.end() ? nullptr : found->second;
}

std::vector<Ref<FsmBase>> FsmGameService::GetAllFsms() const {
  std::vector<Ref<FsmBase>> results;
  GetAllFsms(results);
  return results;
}

void FsmGameService::GetAllFsms(std::vector<Ref<FsmBase>>& results) const {
  results.clear();
  results.reserve(m_Fsms.size());
  for (const auto& [key, fsm] : m_Fsms) results.push_back(fsm);
}

void FsmGameService::CheckNewFsm(const TypeNamePair& key) const {
  if (m_Fsms.contains(key)) throw InvalidOperationError(Format("Already exist FSM '{0}'.", key));
}

void FsmGameService::AddFsm(const TypeNamePair& key, Ref<FsmBase> fsm) {
  m_Fsms.try_emplace(key, std::move(fsm));
}

bool FsmGameService::DestroyFsm(const hull::Type* ownerType, const std::string& name) {
  TypeNamePair key = KeyOf(ownerType, name);
  auto found = m_Fsms.find(key);
  if (found == m_Fsms.end()) return false;
  Ref<FsmBase> fsm = found->second;
  return Destroy(key, fsm);
}

bool FsmGameService::DestroyFsm(const Ref<FsmBase>& fsm) {
  if (!fsm) throw NullError("FSM is invalid.");
  TypeNamePair key(fsm->OwnerType(), fsm->Name());
  auto found = m_Fsms.find(key);
  // A destroyed machine has lost its name: it must not stand for another one now under its key.
  if (found == m_Fsms.end() || found->second != fsm) return false;
  return Destroy(key, fsm);
}

bool FsmGameService::Destroy(const TypeNamePair& key, const Ref<FsmBase>& fsm) {
  if (fsm->InShutdown()) return false;
  fsm->Shutdown();
  // The callbacks may have registered another machine under the key meanwhile: leave that one.
  auto found = m_Fsms.find(key);
  if (found != m_Fsms.end() && found->second == fsm) m_Fsms.erase(found);
  return true;
}

void FsmGameService::Update(float delayTime, float realElapseSeconds) {
  m_TempFsms.clear();
  if (m_Fsms.empty()) return;
  for (const auto& [key, fsm] : m_Fsms) m_TempFsms.push_back({fsm, fsm->Life()});
  // By index: a machine's state may destroy or create machines, and a nested pass may reuse the
  // list. A machine destroyed and made anew from the pool during the pass is in a later life.
  for (std::size_t i = 0; i < m_TempFsms.size(); ++i) {
    const Snapshot entry = m_TempFsms[i];
    if (!entry.fsm->IsDestroyed() && entry.fsm->Life() == entry.life) entry.fsm->Update(delayTime, realElapseSeconds);
  }
}

}  // namespace hull

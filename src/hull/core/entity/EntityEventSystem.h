#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/entity/IEntity.h"
#include "hull/core/reference/IReference.h"
#include "hull/core/service/Singleton.h"

namespace hull {

namespace detail {
// Defined with Entity: whether its identifier is not 0, and the identifier.
inline bool IsEntityActive(const Entity& entity);
inline std::int64_t EntityIdentify(const Entity& entity);
// Defined with Entity: how many times an entity's identifier has gone to 0.
inline std::uint64_t IdentifyZeroCount();
// A text literal is passed on as a std::string, so that it matches IActiveEntity<std::string>.
template <class T>
using ActiveArg =
    std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                       std::string, std::decay_t<T>>;
void WarnNotActiveEntity(const IEntity& entity, const Type& interface);
}  // namespace detail

/// Delivers the entity tree's per-frame calls and its one-off notices. Each world has an event
/// system of its own, which records the entities initialised in it and keeps, for each event
/// interface, a list of those that implement it, resolved once when they are recorded. The frame
/// calls visit the worlds in the order they were made. Main thread only.
class EntityEventSystem final : public Singleton<EntityEventSystem> {
 public:
  /// One dispatch list: entries in registration order, each tied to one recording of an entity and
  /// to its interface. Entries of entities that are no longer recorded or active are dropped at
  /// the list's next walk.
  template <class I>
  class DispatchList {
   public:
    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }

   private:
    friend class EntityEventSystem;
    struct Entry {
      std::uint32_t slot;
      std::uint32_t generation;
      I* target;
    };
    std::vector<Entry> entries_;
    std::int32_t depth_ = 0;  // walks of this list in progress
    bool dropped_ = false;    // some entries were marked for removal during a walk
    // The identifier zero count when every entry was last seen active: while it has not moved, no
    // recorded entity can have become inactive without leaving its record.
    std::uint64_t checkedZeroes_ = ~std::uint64_t{0};
  };

  /// The dispatcher of a plain world: frame and fixed-step calls, shut-down.
  class EventSystem : public IReference {
   public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// Starts serving the world `timeScaleUpdateEntity`, whose time scale it reads at each frame.
    virtual void Init(const Ref<ITimeScaleUpdateEntity>& timeScaleUpdateEntity);
    /// Records `entity` and lists it for the interfaces it implements. Throws DuplicateKeyError,
    /// touching nothing, when an entity is already recorded under its identifier.
    virtual void RegisterSystem(const Ref<Entity>& entity);
    /// Forgets `entity`; its entries go at each list's next walk.
    void UnRegisterSystem(const Entity& entity);
    virtual void Update(float delayTime, float realElapseSeconds);
    void Fixupdate(float fixDelayTime);
    /// Moves the entities listed since the last late call onto the live lists.
    virtual void LateUpdate();
    void ShutDown();
    /// Forgets every entity and empties every list; a walk in progress stops.
    void Clear() override;

    /// Number of entities recorded.
    std::int32_t EntityCount() const { return static_cast<std::int32_t>(allEntities_.size()); }
    /// Whether an entity is recorded under `identify`.
    bool Contains(std::int64_t identify) const { return allEntities_.contains(identify); }

   protected:
    virtual void DoUpdate(IUpdateEntity& entity) { entity.Update(DelayTime, RealElapseSeconds); }
    /// Walks `loopers` in order and calls `act` with the interface of every live entry; drops the
    /// others. Entries added during the walk are visited by it, except those added while the last
    /// entry was being handled. Stops when the system is cleared by a call.
    template <class T, class F>
    void DoLoop(DispatchList<T>& loopers, F&& act);
    /// Appends `entity` to `list` when it is recorded here and implements T.
    template <class T>
    void Enlist(DispatchList<T>& list, const Entity& entity);
    /// Appends every entry of `from` to `to`, in order, and empties `from`.
    template <class T>
    static void MoveAll(DispatchList<T>& from, DispatchList<T>& to);
    template <class T>
    static void ClearList(DispatchList<T>& list) {
      list.entries_.clear();
    }
    /// The world served.
    ITimeScaleUpdateEntity* TimeScaleOwner() const { return owner_.get(); }
    float CurrentScale() const;

    DispatchList<IUpdateEntity> Updaters;
    float DelayTime = 0;
    float RealElapseSeconds = 0;

   private:
    friend class EntityEventSystem;
    struct Record {
      Ref<Entity> entity;
      std::uint32_t generation = 0;
    };
    struct WalkGuard;

    // A record in use, or null when `slot` and `generation` no longer name one. Entries only name
    // slots that exist: slots are dropped only by Clear, which empties the lists too, and a freed
    // slot's generation moves on.
    Record* Find(std::uint32_t slot, std::uint32_t generation) {
      Record& record = records_[slot];
      return record.generation == generation ? &record : nullptr;
    }
    // Calls DoUpdate, without a second indirect call when it is not overridden.
    void UpdateAll();
    void Release(Ref<Entity>&& entity);
    // The walk behind DoLoop; `act` also receives the entry's index.
    template <class T, class F>
    void Walk(DispatchList<T>& loopers, F&& act);

    Ref<ITimeScaleUpdateEntity> owner_;
    DispatchList<IUpdateEntity> waitUpdaters_;
    DispatchList<IFixupdateEntity> fixUpdaters_;
    DispatchList<IFixupdateEntity> waitFixUpdaters_;
    DispatchList<IShutDownEntity> shutDowners_;
    std::unordered_map<std::int64_t, std::uint32_t> allEntities_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    // Entities forgotten during a walk, kept alive until it ends.
    std::vector<Ref<Entity>> parked_;
    std::int32_t walking_ = 0;
    // Changes whenever the system starts or stops serving a world.
    std::uint64_t serial_ = 0;
    float fixDelayTime_ = 0;
  };

  /// The dispatcher of a lock-step world: also runs fixed-length logic steps with a before-logic
  /// and a logic pass, steps the engine's 2D physics once per step, and calls its render entities
  /// with an interpolation factor. All arithmetic is in single precision, with no fused
  /// multiply-adds, so the same frames give the same steps on every processor. The physics world's
  /// state does not: its trigonometry comes from the platform's maths library and its solver from a
  /// prebuilt library, both of which round differently between processors. Logic that peers must
  /// agree on may drive bodies but must not read them.
  class LockStepEventSystem final : public EventSystem {
   public:
    /// The most logic steps one frame call runs; owed steps carry over.
    static constexpr std::int32_t MaxFrameOnce = 5;

    void Init(const Ref<ITimeScaleUpdateEntity>& timeScaleUpdateEntity) override;
    void RegisterSystem(const Ref<Entity>& entity) override;
    void Update(float delayTime, float realElapseSeconds) override;
    void LateUpdate() override;
    void Clear() override;

    /// Scaled seconds since Init, the time the next step is due, and the steps run.
    float AccumulatedTime() const { return fixAccumilatedTime_; }
    float NextGameTime() const { return fNextGameTime_; }
    float Interpolation() const { return fInterpolation_; }
    std::int32_t LogicFrame() const { return logicFrame_; }

   private:
    float fixAccumilatedTime_ = 0;
    float fNextGameTime_ = 0;
    float fInterpolation_ = 0;
    std::int32_t logicFrame_ = 0;
    DispatchList<IBeforeLogicEntity> beforeLogics_;
    DispatchList<IBeforeLogicEntity> waitBeforeLogics_;
    DispatchList<ILogicUpdateEntity> logicUpdaters_;
    DispatchList<ILogicUpdateEntity> waitLogicUpdaters_;
    DispatchList<IRenderUpdateEntity> renderUpdaters_;
  };

  EntityEventSystem() = default;
  EntityEventSystem(const EntityEventSystem&) = delete;
  EntityEventSystem& operator=(const EntityEventSystem&) = delete;

  /// The frame call, with the frame time and the unscaled frame time in seconds.
  void Update(float delayTime, float realElapseSeconds) { updateAct_.InvokeIfAny(delayTime, realElapseSeconds); }
  /// The fixed-step call, with the fixed step time.
  void Fixupdate(float fixDelayTime) { fixUpdateAct_.InvokeIfAny(fixDelayTime); }
  /// Once a frame after the frame's other work.
  void LateUpdate() { lateUpdateAct_.InvokeIfAny(); }
  /// The shut-down pass of every world.
  void ShutDown() { shutDownAct_.InvokeIfAny(); }

  /// Gives a world its event system (a lock-step one for an ILockStepEntity) and records the world
  /// in it. Nothing happens when it has one already. Throws NullError for null.
  void AddEventSystem(const Ref<Entity>& entity);
  /// Unhooks the world's event system and returns it to the pool; its entities are not disposed.
  void RemoveEventSystem(const Entity& entity);
  /// Records an active entity in its world's event system, if that world has one. Throws NullError
  /// when the entity has no world.
  void RegisterSystem(const Ref<Entity>& entity);
  void UnRegisterSystem(const Entity& entity);

  /// The activation notice: `Active()` of an IActiveEntity<>, or `Active(p...)` of an
  /// IActiveEntity<P...>; with arguments, an entity without that interface gets a warning line.
  void Active(const Ref<IEntity>& entity) {
    if (auto* target = dynamic_cast<IActiveEntity<>*>(Require(entity, "Entity is invalid.").get())) target->Active();
  }
  template <class... P>
  requires(sizeof...(P) >= 1 && sizeof...(P) <= 6) void Active(const Ref<IEntity>& entity, P&&... p) {
    ActiveWith<detail::ActiveArg<P>...>(Require(entity, "Entity is invalid."), std::forward<P>(p)...);
  }
  /// The destruction notice.
  void Destory(const Ref<IEntity>& entity);

  /// The event system of the world with this identifier, or null.
  Ref<EventSystem> GetEventSystem(std::int64_t worldIdentify) const;
  /// Number of worlds with an event system.
  std::int32_t WorldCount() const { return static_cast<std::int32_t>(allEventSysDic_.size()); }

 private:
  friend class Entity;
  template <class... A, class... P>
  void ActiveWith(const Ref<IEntity>& entity, P&&... p) {
    if (auto* target = dynamic_cast<IActiveEntity<A...>*>(entity.get())) {
      target->Active(A(std::forward<P>(p))...);
    } else {
      detail::WarnNotActiveEntity(*entity, Type::Of<IActiveEntity<A...>>());
    }
  }
  void DestoryNotice(IEntity& entity);
  EventSystem* SystemOf(const Entity& entity) const;

  struct Hooked {
    Ref<EventSystem> system;
    Delegate<void(float, float)> update;
    Delegate<void(float)> fixUpdate;
    Delegate<void()> shutDown;
    Delegate<void()> lateUpdate;
  };
  std::unordered_map<std::int64_t, Hooked> allEventSysDic_;
  Multicast<void(float, float)> updateAct_;
  Multicast<void(float)> fixUpdateAct_;
  Multicast<void()> shutDownAct_;
  Multicast<void()> lateUpdateAct_;
};

// The walk. A nested walk of the same list, or a registration during the walk, never moves what
// the outer walk still has to visit: entries are only marked here and swept when the outermost
// walk of the list ends.
struct EntityEventSystem::EventSystem::WalkGuard {
  EventSystem& system;
  std::int32_t& depth;
  ~WalkGuard() {
    --depth;
    if (--system.walking_ == 0) system.parked_.clear();
  }
};

template <class T, class F>
void EntityEventSystem::EventSystem::Walk(DispatchList<T>& loopers, F&& act) {
  const std::uint64_t serial = serial_;
  const std::uint64_t zeroes = detail::IdentifyZeroCount();
  const bool checkActive = loopers.checkedZeroes_ != zeroes;
  ++loopers.depth_;
  ++walking_;
  {
    WalkGuard guard{*this, loopers.depth_};
    for (std::size_t index = 0; index < loopers.entries_.size(); ++index) {
      const auto entry = loopers.entries_[index];
      const bool last = index + 1 == loopers.entries_.size();
      if (entry.target != nullptr) {
        Record* record = Find(entry.slot, entry.generation);
        if (record == nullptr || (checkActive && !detail::IsEntityActive(*record->entity))) {
          loopers.entries_[index].target = nullptr;
          loopers.dropped_ = true;
        } else {
          act(*entry.target, index);
          if (serial_ != serial) return;
        }
      }
      if (last) break;
    }
  }
  if (loopers.depth_ == 0) {
    // Entries added during the walk were recorded active; any that went inactive since moved the count.
    loopers.checkedZeroes_ = zeroes;
    if (loopers.dropped_) {
      loopers.dropped_ = false;
      std::erase_if(loopers.entries_, [](const auto& entry) { return entry.target == nullptr; });
    }
  }
}

template <class T, class F>
void EntityEventSystem::EventSystem::DoLoop(DispatchList<T>& loopers, F&& act) {
  Walk(loopers, [&act](T& target, std::size_t) { act(target); });
}

template <class T>
void EntityEventSystem::EventSystem::Enlist(DispatchList<T>& list, const Entity& entity) {
  auto* target = dynamic_cast<T*>(const_cast<Entity*>(&entity));
  if (!target || detail::EntityIdentify(entity) == 0) return;
  auto found = allEntities_.find(detail::EntityIdentify(entity));
  if (found == allEntities_.end() || records_[found->second].entity.get() != &entity) return;
  list.entries_.push_back({found->second, records_[found->second].generation, target});
}

template <class T>
void EntityEventSystem::EventSystem::MoveAll(DispatchList<T>& from, DispatchList<T>& to) {
  if (from.entries_.empty()) return;
  for (const auto& entry : from.entries_) {
    if (entry.target) to.entries_.push_back(entry);
  }
  from.entries_.clear();
}

}  // namespace hull

// The entity classes complete what the templates above use.
#include "hull/core/entity/Entity.h"

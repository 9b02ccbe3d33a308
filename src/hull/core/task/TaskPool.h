#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/collections/GameLinkedList.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/core/task/TaskBase.h"

namespace hull {

/// Runs pooled tasks of type T on a fixed set of agents. The owner adds its agents, then tasks as
/// work arrives, and calls `Update` once a frame: working agents advance, finished tasks go back to
/// the reference pool, and waiting tasks, highest priority first, start on free agents. The pool
/// releases every task it was given, once, when it finishes, fails or is removed.
///
/// Main thread only. An agent's `Start`, `Update` and `Reset` may add, remove or cancel tasks of the
/// same pool, its own included.
template <class T>
class TaskPool final {
 public:
  using Agent = ITaskAgent<T>;

  TaskPool() = default;
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  /// At most this many minus one starts are tried in one update; 100 at construction.
  std::int32_t PerFrameProcessWaitingTaskCount() const { return m_PerFrameProcessWaitingTaskCount; }
  void SetPerFrameProcessWaitingTaskCount(std::int32_t value) { m_PerFrameProcessWaitingTaskCount = value; }
  /// While paused, `Update` does nothing at all.
  bool Paused() const { return m_Paused; }
  void SetPaused(bool value) { m_Paused = value; }

  std::int32_t TotalAgentCount() const { return FreeAgentCount() + WorkingAgentCount(); }
  std::int32_t FreeAgentCount() const { return static_cast<std::int32_t>(m_FreeAgents.size()); }
  std::int32_t WorkingAgentCount() const { return m_WorkingAgents.Count(); }
  std::int32_t WaitingTaskCount() const { return m_WaitingTasks.Count(); }

  /// The most agents that may work at once. `AddAgent` sets it to the number of agents.
  std::int32_t CanUseAgent = 0;

  /// Collects finished tasks and updates the other working agents, then starts waiting tasks.
  /// What an agent throws propagates; a `Start` that throws is cleaned up as UnknownError first.
  void Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Paused) return;
    ProcessRunningTasks(elapseSeconds, realElapseSeconds);
    ProcessWaitingTasks(elapseSeconds, realElapseSeconds);
  }
  /// Removes every task, then shuts every agent down and forgets it.
  void Shutdown() {
    RemoveAllTasks();
    while (!m_FreeAgents.empty()) {
      Ref<Agent> agent = std::move(m_FreeAgents.back());
      m_FreeAgents.pop_back();
      agent->Shutdown();
    }
  }
  /// Initialises the agent and makes it free. Throws NullError "Task agent is invalid." for null.
  void AddAgent(Ref<Agent> agent) {
    if (!agent) throw NullError("Task agent is invalid.");
    agent->Initialize();
    m_FreeAgents.push_back(std::move(agent));
    CanUseAgent = TotalAgentCount();
  }
  /// Queues the task behind every waiting task of the same or a higher priority. Throws NullError
  /// "Task is invalid." for null.
  void AddTask(Ref<T> task) {
    if (!task) throw NullError("Task is invalid.");
    for (TaskNode* node = m_WaitingTasks.Last(); node; node = node->Previous()) {
      if (node->Value()->Priority() >= task->Priority()) {
        m_WaitingTasks.AddAfter(node, std::move(task));
        return;
      }
    }
    m_WaitingTasks.AddFirst(std::move(task));
  }
  /// Drops the first waiting task with the serial id, or else stops the first running one (its
  /// agent is reset and freed) and releases it; false when no task has the id.
  bool RemoveTask(std::int32_t serialId) {
    for (TaskNode* node = m_WaitingTasks.First(); node; node = node->Next()) {
      if (node->Value()->SerialId() == serialId) {
        DropWaitingTask(node);
        return true;
      }
    }
    for (AgentNode* node = m_WorkingAgents.First(); node; node = node->Next()) {
      Ref<T> task = node->Value()->Task();
      if (task && task->SerialId() == serialId) {
        FreeWorkingAgent(node);
        ReferencePool::Release(std::move(task));
        return true;
      }
    }
    return false;
  }
  /// Drops the first waiting task with the serial id when it may be dropped while waiting, or marks
  /// it cancelled; when none waits, marks the first running one cancelled and leaves the rest to
  /// its agent.
  void CancelTask(std::int32_t serialId) {
    for (TaskNode* node = m_WaitingTasks.First(); node; node = node->Next()) {
      const Ref<T>& task = node->Value();
      if (task->SerialId() != serialId) continue;
      if (task->IsCanCancelWhenInWait()) {
        DropWaitingTask(node);
      } else {
        task->SetIsCancel(true);
      }
      return;
    }
    for (AgentNode* node = m_WorkingAgents.First(); node; node = node->Next()) {
      Ref<T> task = node->Value()->Task();
      if (task && task->SerialId() == serialId) {
        task->SetIsCancel(true);
        return;
      }
    }
  }
  /// Releases every waiting task, head first, then stops every running one.
  void RemoveAllTasks() {
    while (TaskNode* node = m_WaitingTasks.First()) DropWaitingTask(node);
    while (AgentNode* node = m_WorkingAgents.First()) {
      Ref<T> task = node->Value()->Task();
      FreeWorkingAgent(node);
      if (task) ReferencePool::Release(std::move(task));
    }
  }
  /// The running tasks in the order they started, then the waiting ones in queue order.
  std::vector<TaskInfo> GetAllTaskInfos() const {
    std::vector<TaskInfo> infos;
    infos.reserve(static_cast<std::size_t>(WorkingAgentCount() + WaitingTaskCount()));
    for (const AgentNode* node = m_WorkingAgents.First(); node; node = node->Next()) {
      Ref<T> task = node->Value()->Task();
      if (!task) continue;
      infos.emplace_back(task->SerialId(), task->Priority(), task->Done() ? TaskStatus::Done : TaskStatus::Doing,
                         task->Description());
    }
    for (const TaskNode* node = m_WaitingTasks.First(); node; node = node->Next()) {
      const Ref<T>& task = node->Value();
      infos.emplace_back(task->SerialId(), task->Priority(), TaskStatus::Todo, task->Description());
    }
    return infos;
  }

 private:
  using TaskNode = LinkedListNode<Ref<T>>;
  using AgentNode = LinkedListNode<Ref<Agent>>;

  // Restores a walk's cursor however the walk ends, so that a nested walk leaves the outer one be.
  template <class P>
  struct CursorScope {
    P*& cursor;
    P* saved;
    explicit CursorScope(P*& c) : cursor(c), saved(c) {}
    ~CursorScope() { cursor = saved; }
  };

  void ProcessRunningTasks(float elapseSeconds, float realElapseSeconds) {
    CursorScope<AgentNode> scope(m_NextWorkingAgent);
    for (AgentNode* node = m_WorkingAgents.First(); node; node = m_NextWorkingAgent) {
      m_NextWorkingAgent = node->Next();
      Ref<Agent> agent = node->Value();
      Ref<T> task = agent->Task();
      if (task && task->Done()) {
        FreeWorkingAgent(node);
        ReferencePool::Release(std::move(task));
      } else {
        agent->Update(elapseSeconds, realElapseSeconds);
      }
    }
  }

  void ProcessWaitingTasks(float, float) {
    if (!m_CurrentWaitingTask) m_CurrentWaitingTask = m_WaitingTasks.First();
    if (!m_CurrentWaitingTask) return;
    std::int64_t budget = m_PerFrameProcessWaitingTaskCount;
    for (;;) {
      if (m_FreeAgents.empty()) return;
      if (--budget == 0) return;
      if (WorkingAgentCount() >= CanUseAgent) return;
      Ref<Agent> agent = std::move(m_FreeAgents.back());
      m_FreeAgents.pop_back();
      AgentNode* agentNode = m_WorkingAgents.AddLast(agent);
      TaskNode* taskNode = m_CurrentWaitingTask;
      Ref<T> task = taskNode->Value();
      m_NextWaitingTask = taskNode->Next();
      m_StartingTask = taskNode;
      m_StartingAgent = agentNode;
      StartTaskStatus status;
      try {
        status = agent->Start(task);
      } catch (...) {
        FinishStart(task, StartTaskStatus::UnknownError);
        throw;
      }
      FinishStart(task, status);
      if (!m_CurrentWaitingTask) return;
    }
  }

  // Applies the answer of the start in progress. A call made during the start may already have
  // removed its task (freeing its agent with it) or freed its agent: each is undone only once.
  void FinishStart(const Ref<T>& task, StartTaskStatus status) {
    TaskNode* taskNode = std::exchange(m_StartingTask, nullptr);
    AgentNode* agentNode = std::exchange(m_StartingAgent, nullptr);
    m_CurrentWaitingTask = std::exchange(m_NextWaitingTask, nullptr);
    if (!taskNode) {
      if (agentNode) FreeWorkingAgent(agentNode);
      return;
    }
    const bool keepAgent = status == StartTaskStatus::CanResume && agentNode;
    if (!keepAgent && agentNode) FreeWorkingAgent(agentNode);
    if (status == StartTaskStatus::HasToWait) return;
    RemoveWaitingNode(taskNode);
    if (!keepAgent) ReferencePool::Release(task);
  }

  // Takes the node out of the waiting list, moving every cursor that rests on it to its successor.
  void RemoveWaitingNode(TaskNode* node) {
    TaskNode* next = node->Next();
    if (m_CurrentWaitingTask == node) m_CurrentWaitingTask = next;
    if (m_NextWaitingTask == node) m_NextWaitingTask = next;
    if (m_StartingTask == node) m_StartingTask = nullptr;
    m_WaitingTasks.Remove(node);
  }
  // Removes and releases a waiting task; when it is the one being started, its agent is freed too.
  void DropWaitingTask(TaskNode* node) {
    Ref<T> task = node->Value();
    const bool starting = m_StartingTask == node;
    RemoveWaitingNode(node);
    if (starting && m_StartingAgent) FreeWorkingAgent(m_StartingAgent);
    ReferencePool::Release(std::move(task));
  }
  // Takes the agent out of the working list, makes it free and resets it.
  void FreeWorkingAgent(AgentNode* node) {
    Ref<Agent> agent = node->Value();
    if (m_NextWorkingAgent == node) m_NextWorkingAgent = node->Next();
    if (m_StartingAgent == node) m_StartingAgent = nullptr;
    m_WorkingAgents.Remove(node);
    m_FreeAgents.push_back(agent);
    agent->Reset();
  }

  std::vector<Ref<Agent>> m_FreeAgents;
  GameLinkedList<Ref<T>> m_WaitingTasks;
  GameLinkedList<Ref<Agent>> m_WorkingAgents;
  // Where the next waiting pass begins; null means the head. Kept from frame to frame.
  TaskNode* m_CurrentWaitingTask = nullptr;
  // During a start: the task tried after it, and the nodes of the task and agent being started.
  TaskNode* m_NextWaitingTask = nullptr;
  TaskNode* m_StartingTask = nullptr;
  AgentNode* m_StartingAgent = nullptr;
  // During the running pass: the agent visited next.
  AgentNode* m_NextWorkingAgent = nullptr;
  std::int32_t m_PerFrameProcessWaitingTaskCount = 100;
  bool m_Paused = false;
};

}  // namespace hull

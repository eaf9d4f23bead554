#pragma once

namespace engine::behavior {

// What a task answers from its update; Inactive is a task that has not run in this tick.
enum class TaskStatus { Inactive, Success, Failure, Running };

const char* ToString(TaskStatus status);

} // namespace engine::behavior

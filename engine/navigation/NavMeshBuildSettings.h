#pragma once

namespace engine {

// The agent a navigation mesh is baked for, in world units, and the voxel grid it is baked on.
struct NavMeshBuildSettings {
    // How far the mesh keeps from walls and edges (m).
    float agentRadius = 0.5f;
    // The headroom a walkable place needs (m).
    float agentHeight = 2.0f;
    // The highest step the agent walks up (m).
    float agentClimb = 0.4f;
    // The steepest walkable slope (degrees).
    float agentSlope = 45.0f;
    // Grid cell width and height (m): finer is truer and slower to bake.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

} // namespace engine

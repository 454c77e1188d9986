#include "core/types/STIPAProjectResults.hpp"

namespace stipa_ex {

bool STIPAProjectResults::merge(const STIPAProjectResults& incoming, const SettingsInfo* /*reference*/) {
    for (const auto& [projectKey, project] : incoming) {
        auto [projectIt, newProject] = try_emplace(projectKey, project);
        if (newProject)
            continue;
        for (const auto& [areaKey, area] : project.areaResults) {
            auto [areaIt, newArea] = projectIt->second.areaResults.try_emplace(areaKey, area);
            if (newArea)
                continue;
            for (const auto& [pointsKey, points] : area) {
                auto [pointsIt, newPoints] = areaIt->second.try_emplace(pointsKey, points);
                if (newPoints)
                    continue;
                for (const auto& [pointKey, point] : points) {
                    auto [pointIt, newPoint] = pointsIt->second.try_emplace(pointKey, point);
                    if (newPoint)
                        continue;
                    for (const auto& [number, measurement] : point)
                        pointIt->second.insert_or_assign(number, measurement);
                }
            }
        }
    }
    return true;
}

}  // namespace stipa_ex

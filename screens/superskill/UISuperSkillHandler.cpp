#include "screens/superskill/UISuperSkillHandler.h"

namespace Zor {

UISuperSkillHandler::UISuperSkillHandler() = default;
UISuperSkillHandler::~UISuperSkillHandler() = default;

void UISuperSkillHandler::OnCreate(engine::GameObject*) {}
void UISuperSkillHandler::OnShow(const Data&) {}
void UISuperSkillHandler::OnUpdate(float) {}

UISuperSkillHandler* UISuperSkillHandler::Get() {
    return nullptr;
}

void UISuperSkillHandler::OnRefresh(const std::string&) {}
void UISuperSkillHandler::Close(const std::string&) {}

} // namespace Zor

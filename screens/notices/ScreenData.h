#pragma once

#include "framework/screens/IUIHandler.h"

#include <any>

namespace Zor {

// Item index of a screen's open data as T; null when it is missing or of another type.
template <class T> const T* ScreenDataItem(const Framework::IUIHandler::Data& data, size_t index) {
    return index < data.size() ? std::any_cast<T>(&data[index]) : nullptr;
}

} // namespace Zor

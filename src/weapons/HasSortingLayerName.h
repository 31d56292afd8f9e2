#pragma once
// A marker for scene-authoring tools: which of a component's text fields hold
// sorting-layer names, so a tool can offer the layer list instead of free text.
// Nothing reads it while the game runs.
#include <string>
#include <vector>

#include <boost/describe.hpp>

namespace Tolvex {

struct HasSortingLayerName {
    std::vector<std::string> Names;
};
BOOST_DESCRIBE_STRUCT(HasSortingLayerName, (), (Names))

} // namespace Tolvex

#pragma once
// A line for the menu: on a Text on the same object, what became of a
// records.json that could not be read ("Run records could not be read and
// were kept aside as records.json.corrupt-1; they start afresh."), and
// nothing (the object hidden) when the records read well or were missing.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class RecordsNotice : public tvx::Component {
  public:
    static std::string line(); // "" when there is nothing to say

    void onStart() override;

    BOOST_DESCRIBE_CLASS(RecordsNotice, (tvx::Component), (), (), ())
};

} // namespace Tolvex

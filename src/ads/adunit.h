#pragma once
// The ad-unit identifiers and the SDK key: the document's shape (load_ids
// reads it by these exact member names, in this order), what idsholder keeps,
// what the plugin's start takes and what the dump shows. The fourteen names
// are written here once; everything else walks the record's description.
#include <string>

#include <boost/describe.hpp>
#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/seq/to_tuple.hpp>

#define TOLVEX_ADUNIT_NAMES                                                                                  \
    (banner_admob)(inter_admob)(                                                                             \
        reword_admob)(sdk_key)(banner_applovin)(inter_applovin)(reword_applovin)(game_id)(banner_unity)(inter_unity)(reword_unity)(banner_fan)(inter_fan)(reword_fan)
#define TOLVEX_ADUNIT_MEMBER(r, data, name) std::string name;

struct adunit {
    BOOST_PP_SEQ_FOR_EACH(TOLVEX_ADUNIT_MEMBER, _, TOLVEX_ADUNIT_NAMES)
};
BOOST_DESCRIBE_STRUCT(adunit, (), BOOST_PP_SEQ_TO_TUPLE(TOLVEX_ADUNIT_NAMES))

#undef TOLVEX_ADUNIT_MEMBER
#undef TOLVEX_ADUNIT_NAMES

// Calls fn(name, value) for each identifier, in the record's order.
template <class Record, class Fn> void forEachAdUnit(Record& units, Fn&& fn) {
    boost::mp11::mp_for_each<boost::describe::describe_members<adunit, boost::describe::mod_public>>(
        [&](auto member) { fn(member.name, units.*member.pointer); });
}

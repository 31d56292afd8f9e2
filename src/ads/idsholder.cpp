/*
 * Empties the shared identifiers through a list of pointers; a string added to the class must be
 * added here too.
 */
#include "ads/idsholder.h"

void idsholder::clear() {
    for (std::string* s : {&banner_admob, &inter_admob, &reword_admob, &sdk_key, &banner_applovin,
                           &inter_applovin, &reword_applovin, &game_id, &banner_unity, &inter_unity,
                           &reword_unity, &banner_fan, &inter_fan, &reword_fan})
        s->clear();
}

/*
 * Registers the key record's two fields with Bean under the name "defenceCrypt".
 */
#include "battle/requests/DefenceCrypt.h"

void DefenceCrypt::init() {
  Bean::setBeanFieldData<DefenceCrypt>("defenceCrypt", { Bean::field("type", &DefenceCrypt::type),
                                                         Bean::field("key", &DefenceCrypt::key) });
}

/*
 * Registers the bean under "iap_result", tying each of its fields to a same-named key.
 */
#include "purchase/IapResult.h"

void IapResult::init() {
  Bean::setBeanFieldData<IapResult>(
      "iap_result",
      { Bean::field("order_id", &IapResult::order_id), Bean::field("code", &IapResult::code),
        Bean::field("data", &IapResult::data), Bean::field("is_test", &IapResult::is_test) });
}

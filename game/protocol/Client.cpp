/*
 * Registers the client record under the element name "client", so that decoding fills its seven
 * fields from child elements of the same names.
 */
#include "protocol/Client.h"

void Client::init() {
  Bean::setBeanFieldData<Client>(
      "client",
      { Bean::field("link", &Client::link), Bean::field("version", &Client::version),
        Bean::field("time", &Client::time), Bean::field("platform_name", &Client::platform_name),
        Bean::field("provider_name", &Client::provider_name),
        Bean::field("first_login", &Client::first_login),
        Bean::field("public_key", &Client::public_key) });
}

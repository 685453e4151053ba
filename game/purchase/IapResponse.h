#pragma once
// The records of the older OneStore payment interface's JSON answers: a
// response, its result and the result's products. Read tolerantly (a field
// of the wrong kind keeps its default); each has a debugging text of a
// header line and one "name: value" line per field.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/Json.h"

namespace IapResponse {

struct Product {
  std::string appid;
  std::string id;
  std::string name;
  std::string type;
  std::string kind;
  int validity { 0 };
  double price { 0 };
  std::string startDate;
  std::string endDate;
  bool purchasability { false };
  std::string status;

  std::string toString() const;
  static auto jsonFields() {
    return std::tuple { engine::jsonField("appid", &Product::appid),
                        engine::jsonField("id", &Product::id),
                        engine::jsonField("name", &Product::name),
                        engine::jsonField("type", &Product::type),
                        engine::jsonField("kind", &Product::kind),
                        engine::jsonField("validity", &Product::validity),
                        engine::jsonField("price", &Product::price),
                        engine::jsonField("startDate", &Product::startDate),
                        engine::jsonField("endDate", &Product::endDate),
                        engine::jsonField("purchasability", &Product::purchasability),
                        engine::jsonField("status", &Product::status) };
  }
};

struct Result {
  std::string message;
  std::string code;
  std::string txid;
  std::string receipt;
  int count { 0 };
  std::vector<Product> product;

  // The first product, or null when the list is empty.
  const Product* firstProduct() const { return product.empty() ? nullptr : &product.front(); }
  std::string toString() const;
  static auto jsonFields() {
    return std::tuple { engine::jsonField("message", &Result::message),
                        engine::jsonField("code", &Result::code),
                        engine::jsonField("txid", &Result::txid),
                        engine::jsonField("receipt", &Result::receipt),
                        engine::jsonField("count", &Result::count),
                        engine::jsonField("product", &Result::product) };
  }
};

struct Response {
  std::string api_version;
  std::string identifier;
  std::string method;
  Result result;

  // None when the text is not a JSON object.
  static std::optional<Response> parse(std::string_view json);
  std::string toString() const;
  static auto jsonFields() {
    return std::tuple { engine::jsonField("api_version", &Response::api_version),
                        engine::jsonField("identifier", &Response::identifier),
                        engine::jsonField("method", &Response::method),
                        engine::jsonField("result", &Response::result) };
  }
};

}  // namespace IapResponse

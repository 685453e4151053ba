#pragma once
// The synthesis store: the recipes by tab and id, the player's stored
// points per recipe, and the events a synthesis answer raises. Never
// instantiated.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "synthesis/SynthesisModel.h"

class Card;

class SynthesisData {
public:
  using ModelPtr = std::shared_ptr<SynthesisModel>;
  using ModelList = std::vector<ModelPtr>;
  using RecordPtr = std::shared_ptr<Synthesis>;
  using ResultCallback =
      std::function<void(const RecordPtr& synthesis, const std::vector<std::shared_ptr<Card>>&)>;

  static ModelList synthesisModelList;
  static std::map<int, ModelList> synthesisListDict;
  static std::map<int, ModelPtr> synthesisDict;
  static std::map<int, RecordPtr> synthesisBeanDict;
  // One subscriber at a time: the screen that shows results assigns it and
  // clears it when hidden.
  static ResultCallback synthesisResultCallback;
  static std::function<void()> synthesisResultCallbackToPage;
  // Run when a synthesis answer was an error or stopped early, so the
  // screen that sent it can send again.
  static std::function<void()> synthesisFailedCallback;

  static void setModel(const ModelList& list);
  static void setList(const std::vector<RecordPtr>& list, bool isFirst);
  static void setOne(const RecordPtr& record);
  static RecordPtr getSynthesis(int id);
  // Null for an id the table does not hold.
  static ModelPtr getModel(int id);
  static ModelList getSynthesisList(int tab);
  // The recipe's stored points, 0 without a record.
  static int storedPoint(int id);

  static void callCompleteSynthesis(const RecordPtr& record,
                                    const std::vector<std::shared_ptr<Card>>& results);
  static void callSynthesisResultCallbackToPage();
  static void callSynthesisFailed();

  static void reset();
};

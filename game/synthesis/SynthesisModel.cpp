/*
 * Gives Bean the field names of the two records, each paired with the member it fills, so both
 * init functions must run before rows of these types are read and a new member needs its own entry
 * here.
 */
#include "synthesis/SynthesisModel.h"

void SynthesisModel::init() {
  Bean::setBeanFieldData<SynthesisModel>(
      "synthesisModel",
      { Bean::field("id", &SynthesisModel::id), Bean::field("tab", &SynthesisModel::tab),
        Bean::field("order", &SynthesisModel::order), Bean::field("name", &SynthesisModel::name),
        Bean::field("card_grade", &SynthesisModel::card_grade),
        Bean::field("card_type", &SynthesisModel::card_type),
        Bean::field("req_grade", &SynthesisModel::req_grade),
        Bean::field("need_point", &SynthesisModel::need_point) });
}

void Synthesis::init() {
  Bean::setBeanFieldData<Synthesis>("synthesis",
                                    { Bean::field("synthesis_id", &Synthesis::synthesis_id),
                                      Bean::field("point", &Synthesis::point) });
}

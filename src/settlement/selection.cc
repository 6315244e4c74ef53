/*
 * Takes the layout from the bet kind's selection form, so bet types that share a form share their
 * text; bracket pairs leave the switch for the unpadded return.
 */
#include "settlement/selection.h"

#include "text/number_format.h"

namespace zoltea {

std::string selection_text(BetType type, Selection selection) {
  switch (kind_of(type).selection) {
    case SelectionForm::horse:
      return integer_text(selection.first, 2, Padding::zeros);
    case SelectionForm::horse_pair:
      return integer_text(selection.first, 2, Padding::zeros) + "-" +
             integer_text(selection.second, 2, Padding::zeros);
    case SelectionForm::bracket_pair:
      break;
  }
  return integer_text(selection.first) + "-" + integer_text(selection.second);
}

}  // namespace zoltea

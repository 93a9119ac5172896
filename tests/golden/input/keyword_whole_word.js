function count(items) {
    var total = 0;
    for (var i = 0; i < items.length; i++) total += items[i];
    return total;
}
var _this = this;
var for2 = $if + if_ + @if + if@;
var gift = iffy + elsewhere + truely + falsehood;
while(x) if(y) else{z}

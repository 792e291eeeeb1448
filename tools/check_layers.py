import re,os,sys
order="base blocks world saving player generation lighting water meshing streaming creatures scenes app".split()
rank={f:i for i,f in enumerate(order)}
same={"generation":"gl","lighting":"gl"}
bad=0
for root,_,files in os.walk('src'):
    for fn in files:
        if not fn.endswith(('.h','.cpp')): continue
        p=os.path.join(root,fn); d=p.split('/')[1]
        for inc in re.findall(r'#include "([^"/]+)/', open(p).read()):
            if inc in rank and rank[inc]>rank[d] and not (same.get(inc) and same.get(inc)==same.get(d)):
                print(p,'->',inc); bad+=1
print(bad,'upward includes')
